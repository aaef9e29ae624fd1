/*
 * Replaces a dock's title bar, starting from the current window title and following later changes
 * through windowTitleChanged.
 */
#include "docktitlebar.h"

#include <QDockWidget>

namespace ImageEditor {

DevelopViews::DockBaseTitleWidget *installDockTitleBar(QDockWidget *dock)
{
    auto *bar = new DevelopViews::DockBaseTitleWidget(dock->windowTitle(), dock, false);
    dock->setTitleBarWidget(bar);
    QObject::connect(dock, &QDockWidget::windowTitleChanged, bar, &DevelopViews::DockBaseTitleWidget::setTitle);
    return bar;
}

}  // namespace ImageEditor
