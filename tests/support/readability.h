#pragma once

// Whether a person can read what a widget paints: the contrast between the
// background of an area and the colour of what is drawn on it, measured on
// the pixels the widget paints with its style sheets.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <string>

class QComboBox;
class QTableWidget;
class QWidget;

namespace kvntest {

// The contrast readability guidelines ask of body text.
constexpr double kReadable = 4.5;

// The contrast ratio of two colours as readability guidelines define it,
// from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

struct AreaColours
{
    QColor background;  // the colour most pixels of the area have
    QColor ink;         // the colour farthest from it: the text or mark drawn there
    double contrast = 1;
};

// "<ink> on <background>", for a failure message.
std::string describe(const AreaColours &colours);

// The colours of an area of an image.
AreaColours areaColours(const QImage &image, const QRect &area);

// Paints window (shown first) and measures the part where widget, one of its
// descendants, lies, less inset pixels at each edge (to leave out borders).
AreaColours paintedColours(QWidget *window, QWidget *widget, int inset = 0);
// The same for an area of widget, in the widget's coordinates.
AreaColours paintedColours(QWidget *window, QWidget *widget, const QRect &area);

// What window paints (shown first) where widget lies.
QImage paintedImage(QWidget *window, QWidget *widget);

// The width a drop-down list gives the text of its chosen item (in its
// field when it is editable).
int comboTextRoom(const QComboBox *combo);

// The texts shown below root (shown first) that their widgets cut, one line
// each, "<object name>: <text>": a one-line label narrower than its text, a
// word-wrapped label lower than its lines, a check box or radio button
// narrower than its text, a drop-down list whose field is narrower than its
// chosen item, and any of these or a field that a scroll area's edge cuts
// (partly in view).
QStringList cutTexts(QWidget *root);

// The texts of table's cells that their columns cut: an item's text gets the
// column's width less the style's margin at each side, a label in a cell its
// contents' width, a drop-down list its field. The table is shown first, so that its columns have their
// real widths.
QStringList cutCellTexts(QTableWidget *table);

}  // namespace kvntest
