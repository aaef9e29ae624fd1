#pragma once

#include "imgbasewidget.h"

class QLabel;

namespace ImageEditor {

// Holds the place of a page of the controller dock whose content is not
// built yet: it has the page's item and title, and an optional page can be
// ticked like the real one, so the layout view and the dock's visibility
// rules work already. It adds nothing to the descriptor.
class PlaceholderPage : public ImgBaseWidget
{
    Q_OBJECT
public:
    // The title is given translated; optional pages start unticked.
    PlaceholderPage(EImageItem item, const QString &title, bool optional, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *noteLabel = nullptr;
};

}  // namespace ImageEditor
