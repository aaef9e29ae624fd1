#pragma once

#include <QPoint>
#include <QRect>

class QMainWindow;

namespace ScreenPlacement {

struct Placement {
    bool maximise = false;
    QPoint topLeft;  // where the frame goes when not maximised
};

// A frame strictly narrower and lower than the available area is centred in
// it (halves truncated toward zero); any other is maximised.
Placement place(const QRect &available, const QRect &frame);

}  // namespace ScreenPlacement

// Centres window on the available area of the screen under the mouse cursor,
// or shows it maximised when it does not fit. Nothing happens when no screen
// is under the cursor.
void moveToScreenCenter(QMainWindow *window);
