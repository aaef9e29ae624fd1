#include "screenplacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace ScreenPlacement {

Placement place(const QRect &available, const QRect &frame)
{
    Placement placement;
    if (frame.width() < available.width() && frame.height() < available.height()) {
        placement.topLeft = QPoint(available.left() + (available.width() - frame.width()) / 2,
                                   available.top() + (available.height() - frame.height()) / 2);
    } else {
        placement.maximise = true;
    }
    return placement;
}

}  // namespace ScreenPlacement

void moveToScreenCenter(QMainWindow *window)
{
    if (window == nullptr)
        return;
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr)
        return;
    // Before the window is first shown it has no frame yet, and the toolkit
    // answers a frame one pixel smaller than the window each way; the frame is
    // never smaller than the window itself.
    QRect frame = window->frameGeometry();
    frame.setSize(frame.size().expandedTo(window->size()));
    const ScreenPlacement::Placement placement = ScreenPlacement::place(screen->availableGeometry(), frame);
    if (placement.maximise)
        window->showMaximized();
    else
        window->move(placement.topLeft);
}
