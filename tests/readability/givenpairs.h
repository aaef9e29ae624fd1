#pragma once

// What the readability sweep asks of each reading, and the colour pairs the
// product's design gives some texts and marks: those stay as they are, so
// the sweep passes them by and says why.

#include "readabilitysweep.h"

#include <vector>

namespace kvntest {

struct GivenPair
{
    // The widgets the pair belongs to, written as a style sheet selects
    // them: "Class", "#objectName" or "Class#objectName" for the widget,
    // preceded by any of its ancestors ("BuildZipPackDlg QLineEdit").
    const char *widgets;
    Reading::Kind kind;
    const char *ink;        // "#RRGGBB", or "#AARRGGBB" for an ink drawn translucent over its ground
    const char *ground;     // the ground, the first colour of a gradient ground, or nullptr for any
    const char *groundEnd;  // the last colour of a gradient ground; nullptr for a plain one
    bool disabled;          // the pair of the disabled widget
    const char *reason;
};

const std::vector<GivenPair> &givenPairs();

// The contrast a reading needs: 4.5 for text and placeholders, 3 for the
// text of a disabled widget and for indicators.
double requiredContrast(const Reading &reading);

// Whether the selector names the reading's widget (see GivenPair::widgets).
bool selects(const QString &selector, const Reading &reading);

// The given pair the reading shows, or nullptr.
const GivenPair *givenPairOf(const Reading &reading);

}  // namespace kvntest
