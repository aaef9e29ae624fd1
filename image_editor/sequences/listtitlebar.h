#pragma once

// The title bar of the editor's list editors: in normal mode the title, the
// list's own button and "Multi-delete"; in multi-delete mode a select-all
// box with the same title, the list's own button, "Confirm Deletion" and
// "Cancel Deletion".

#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;

namespace ImageEditor {

class ListTitleBar : public QWidget
{
    Q_OBJECT
public:
    // objectName: of the bar ("CmdContainerTitleWgt", ...); deleteButtonName:
    // of the multi-delete button. ownButton (may be null) sits after the
    // stretch, spaced by ownSpacing from the multi-delete button.
    ListTitleBar(const QString &objectName, const QString &deleteButtonName, QToolButton *ownButton,
                 int ownSpacing, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setMultiRemoveVisible(bool on);
    bool isMultiRemoveMode() const { return multiRemoveMode; }

    QCheckBox *selectAllBox = nullptr;
    QLabel *titleLabel = nullptr;
    QToolButton *multiDeleteButton = nullptr;
    QToolButton *confirmButton = nullptr;
    QToolButton *cancelButton = nullptr;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslateUi();

    bool multiRemoveMode = false;
};

}  // namespace ImageEditor
