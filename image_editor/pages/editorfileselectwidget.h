#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ImageEditor {

// A read-only path field with a folder button. The page that owns it opens
// the file dialog when the button reports a click.
class FileSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FileSelectWidget(QWidget *parent = nullptr);

    QString text() const;
    // Shows the path (also as tooltip) and emits signalTextChanged, even when
    // the text stays the same.
    void setText(const QString &text);

signals:
    // The folder button was clicked; carries the current path.
    void signalSelectBtnClicked(const QString &text);
    void signalTextChanged(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void retranslateUi();

    QLineEdit *pathLineEdit = nullptr;
    QToolButton *selectButton = nullptr;
};

}  // namespace ImageEditor
