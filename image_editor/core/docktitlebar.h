#pragma once

#include "dockbasetitlewidget.h"

class QDockWidget;

namespace ImageEditor {

// Gives an editor dock the programs' common title bar: its title (kept equal
// to the dock's window title) and a Float button, but no Close button, since
// the editor cannot do without either dock. The caller connects the bar's
// signalFloatBtnClicked.
DevelopViews::DockBaseTitleWidget *installDockTitleBar(QDockWidget *dock);

}  // namespace ImageEditor
