/*
 * Holds the three layout pictures, one for each image type, in a stack inside a dock and shows the
 * one for the current type. The slots take no image type: they read it from the shared AppInfo,
 * which must therefore be updated before they are called. Changes to single parts are passed on to
 * the views, which do the drawing.
 */
#include "modeldock.h"

#include "appinfo.h"
#include "docktitlebar.h"
#include "modelimagewidget.h"

#include <QEvent>
#include <QStackedWidget>

namespace ImageEditor {

ModelDock::ModelDock(QWidget *parent)
    : QDockWidget(parent)
{
    setObjectName(QStringLiteral("ModelDock"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    // Must come before retranslateUi, which names the stacked widget made here.
    initUi();
    retranslateUi();
    connect(installDockTitleBar(this), &DevelopViews::DockBaseTitleWidget::signalFloatBtnClicked, this,
            &ModelDock::slotFloatBtnClicked);
}

void ModelDock::initUi()
{
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("ModelStackedWidget"));
    setWidget(stackedWidget);
    flashView = new FlashImageView(stackedWidget);
    serialBootView = new SerialBootImageView(stackedWidget);
    userView = new UserDataView(stackedWidget);
    // The first widget added becomes the current one, so the flash view shows until
    // slotImageTypeChanged picks another.
    stackedWidget->addWidget(flashView);
    stackedWidget->addWidget(serialBootView);
    stackedWidget->addWidget(userView);
}

void ModelDock::retranslateUi()
{
    setWindowTitle(tr("Image Layout"));
    stackedWidget->setAccessibleName(tr("Image Layout"));
}

// Qt sends LanguageChange when a translator is installed or removed; the texts are fetched again
// then, without rebuilding the views.
void ModelDock::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDockWidget::changeEvent(event);
}

QWidget *ModelDock::currentView() const
{
    return stackedWidget->currentWidget();
}

void ModelDock::slotImageTypeChanged()
{
    switch (AppInfo::instance()->getImageType()) {
    case FlashImage:
        stackedWidget->setCurrentWidget(flashView);
        break;
    case SerialBootImage:
        stackedWidget->setCurrentWidget(serialBootView);
        break;
    case UserDataImage:
        stackedWidget->setCurrentWidget(userView);
        break;
    }
}

// Flash and serial boot views are updated together, whichever is showing, so a part switched on
// under one type is already marked when the user changes to the other. The user data view is
// separate and gets only changes made while its own type is current.
void ModelDock::slotItemEnabled(EImageItem item, bool isEnabled)
{
    switch (AppInfo::instance()->getImageType()) {
    case SerialBootImage:
    case FlashImage:
        flashView->slotItemEnabled(item, isEnabled);
        serialBootView->slotItemEnabled(item, isEnabled);
        break;
    case UserDataImage:
        userView->slotItemEnabled(item, isEnabled);
        break;
    }
}

void ModelDock::slotFloatBtnClicked()
{
    setFloating(!isFloating());
}

}  // namespace ImageEditor
