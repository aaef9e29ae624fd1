#pragma once

// Base of the editor's pages: a framed group box with a drop shadow and a
// help button in its top right corner that shows the page's help text, the
// item signal of optional pages, a guard that keeps the mouse wheel from
// changing combo boxes, and the two operations through which the controller
// dock fills a page from a descriptor and collects the descriptor from it.
//
// A page's constructor: the base with its item; its content and signals;
// preventComboboxScroll() when it has combo boxes; an optional page makes
// itself checkable and unticks; the title; setGroupBoxToolTip().

#include "imageitem.h"

#include <QGroupBox>
#include <QJsonObject>
#include <QString>

class ComboWheelFilter;
class QToolButton;

namespace ImageEditor {

class ImgBaseWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit ImgBaseWidget(EImageItem item, QWidget *parent = nullptr);

    EImageItem imageItem() const { return item; }

    // The text the help button shows while the mouse is over it.
    void setGroupBoxToolTip(const QString &text);
    QString groupBoxToolTip() const { return helpText; }

    // Keeps the mouse wheel from changing the combo boxes among the page's
    // descendants that exist now; call again after building the content.
    void preventComboboxScroll();

    // Fills the page from a loaded descriptor; the base does nothing.
    virtual void setImageInfo(const QJsonObject &info);
    // Adds the page's keys to the descriptor, or shows why it cannot and
    // returns false; the base adds nothing.
    virtual bool getImageInfo(QJsonObject &info);

signals:
    void signalItemEnabled(ImageEditor::EImageItem item, bool isEnabled);

public slots:
    void slotGroupBoxToggled(bool isChecked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    EImageItem item;
    QToolButton *helpButton = nullptr;
    QString helpText;
    ComboWheelFilter *wheelFilter = nullptr;  // made by the first preventComboboxScroll
};

}  // namespace ImageEditor
