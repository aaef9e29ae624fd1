#pragma once

#include "imageitem.h"

#include <QDockWidget>

class QStackedWidget;

namespace ImageEditor {

class FlashImageView;
class SerialBootImageView;
class UserDataView;

// The left-hand dock of the main window ("Image Layout"): the picture of the
// image being built, one per image type. The flash and serial boot pictures
// both receive the reports of a boot image, so they agree when the type
// changes between them.
class ModelDock : public QDockWidget
{
    Q_OBJECT
public:
    explicit ModelDock(QWidget *parent = nullptr);

    FlashImageView *flashImageView() const { return flashView; }
    SerialBootImageView *serialBootImageView() const { return serialBootView; }
    UserDataView *userDataView() const { return userView; }
    QWidget *currentView() const;

public slots:
    void slotItemEnabled(ImageEditor::EImageItem item, bool isEnabled);
    void slotImageTypeChanged();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotFloatBtnClicked();

private:
    void initUi();
    void retranslateUi();

    QStackedWidget *stackedWidget = nullptr;
    FlashImageView *flashView = nullptr;
    SerialBootImageView *serialBootView = nullptr;
    UserDataView *userView = nullptr;
};

}  // namespace ImageEditor
