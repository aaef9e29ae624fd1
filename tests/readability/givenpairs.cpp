/*
 * Holds the table of ink and ground colours the design prescribes, and matches painted readings
 * against it. A lookup walks the table in order and drops a row on kind and enabled state first,
 * then on its widget selector, then on the ground, and last on the ink. Colours are compared by a
 * summed channel difference with a tolerance, so a match is near rather than exact. The rows live
 * in a function-local static, so a pointer handed out by the lookup stays valid after the call.
 */
#include "givenpairs.h"

#include <QStringList>

namespace kvntest {

namespace {

// How far a painted colour may lie from the one the design gives: text is
// anti-aliased, and a thin glyph may never reach its full colour.
constexpr int kInkTolerance = 48;
// Both limits apply to a sum over three channels: 24 permits a shift of 8 in each of red, green
// and blue, or of 24 in one alone. A distance equal to the limit still matches.
constexpr int kGroundTolerance = 24;

// Ranges from 0 to 765 and ignores alpha, so a translucent ink has to be blended with its ground
// before it is compared. White against #C0C0C0 gives 3 * 63 = 189.
int distance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The distance of a colour from the colours of a gradient between two ends.
int distanceFromGradient(const QColor &colour, const QColor &from, const QColor &to)
{
    int best = distance(colour, from);
    // Step 0 is the starting value of best and step 64 is the far end. From #4CCAFF to #357DE2,
    // step 34 gives (64, 161, 240), so a ground of (64, 160, 240) is at distance 1. With equal
    // ends each step yields the same colour, which lets a plain ground go through here too.
    for (int step = 1; step <= 64; ++step) {
        const double t = step / 64.0;
        const QColor between(qRound(from.red() + (to.red() - from.red()) * t),
                             qRound(from.green() + (to.green() - from.green()) * t),
                             qRound(from.blue() + (to.blue() - from.blue()) * t));
        best = qMin(best, distance(colour, between));
    }
    return best;
}

bool matchesClass(const QString &pattern, const QString &className)
{
    // Only a star at the end is a wildcard: "ImageEditor::*" becomes the prefix "ImageEditor::",
    // colons included, so a class named "ImageEditorDlg" does not match.
    if (pattern.endsWith(QLatin1Char('*')))
        return className.startsWith(pattern.chopped(1));
    return pattern == className;
}

// A translucent ink ("#AARRGGBB") as it shows over the ground.
QColor inkOver(const QColor &ink, const QColor &ground)
{
    // An opaque ink has alpha 1 and comes out unchanged. #64B4B4B4 has alpha 100/255, so over
    // #3A3939 it becomes about (106, 105, 105).
    const double a = ink.alphaF();
    return QColor(qRound(ground.red() + (ink.red() - ground.red()) * a),
                  qRound(ground.green() + (ink.green() - ground.green()) * a),
                  qRound(ground.blue() + (ink.blue() - ground.blue()) * a));
}

// "Class#name", "Class" or "#name" against one widget of a reading's path
// ("Namespace::*" names every class of a namespace); the widget read also
// answers to the Qt class it was read as.
bool matchesPart(const QString &part, const QString &element, const QString &kind)
{
    // Without a hash the whole part is a class and the name stays empty, which means that any
    // object name will do.
    const int hash = part.indexOf(QLatin1Char('#'));
    const QString partClass = hash < 0 ? part : part.left(hash);
    const QString partName = hash < 0 ? QString() : part.mid(hash + 1);
    const int elementHash = element.indexOf(QLatin1Char('#'));
    const QString elementClass = elementHash < 0 ? element : element.left(elementHash);
    const QString elementName = elementHash < 0 ? QString() : element.mid(elementHash + 1);
    if (!partName.isEmpty() && partName != elementName)
        return false;
    // A bare "#name" has no class left to test and passes here. The kind is compared exactly,
    // without the wildcard; an empty kind can't match, because an empty partClass has already been
    // accepted.
    return partClass.isEmpty() || matchesClass(partClass, elementClass) || partClass == kind;
}

}  // namespace

double requiredContrast(const Reading &reading)
{
    switch (reading.kind) {
    case Reading::Text:
    case Reading::Placeholder:
        return reading.enabled ? 4.5 : 3.0;
    case Reading::IndicatorOutline:
    case Reading::IndicatorMark:
        return 3.0;
    }
    // Reached only by a kind that none of the cases names, which then gets the stricter limit.
    return 4.5;
}

bool selects(const QString &selector, const Reading &reading)
{
    const QStringList parts = selector.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList path = reading.path.split(QStringLiteral(" > "));
    // The last part must match the widget itself, not an ancestor, and only here is the Qt class
    // passed along. A selector of only spaces yields no parts and selects nothing.
    if (parts.isEmpty() || path.isEmpty() || !matchesPart(parts.last(), path.last(), reading.widgetKind))
        return false;
    // The ancestors, in order, anywhere above the widget.
    int element = path.size() - 2;
    // Taking the nearest matching ancestor leaves the most path for the parts still to come, so no
    // backtracking is needed. For "#Form BuildZipPackDlg QLineEdit" on the path BuildZipPackDlg >
    // QWidget#Form > edit, BuildZipPackDlg matches at index 0, nothing is left for #Form, and the
    // result is false.
    for (int part = parts.size() - 2; part >= 0; --part) {
        while (element >= 0 && !matchesPart(parts.at(part), path.at(element), QString()))
            --element;
        if (element < 0)
            return false;
        // Moves above the matched widget, so that one widget can't satisfy two parts.
        --element;
    }
    return true;
}

const GivenPair *givenPairOf(const Reading &reading)
{
    for (const GivenPair &pair : givenPairs()) {
        // The two flags have opposite senses, so equal values mean different states: a pair for
        // disabled widgets (true) and an enabled reading (true) don't belong together.
        if (pair.kind != reading.kind || pair.disabled == reading.enabled)
            continue;
        if (!selects(QString::fromLatin1(pair.widgets), reading))
            continue;
        // A row without a ground accepts any, and a row without a second colour is treated as a
        // gradient whose ends are equal.
        if (pair.ground != nullptr) {
            const QColor ground(pair.ground);
            const QColor groundEnd(pair.groundEnd != nullptr ? pair.groundEnd : pair.ground);
            if (distanceFromGradient(reading.ground, ground, groundEnd) > kGroundTolerance)
                continue;
        }
        // Blends over the ground that was read, not the row's, since the row may give none or a
        // whole gradient.
        if (distance(reading.ink, inkOver(QColor(pair.ink), reading.ground)) > kInkTolerance)
            continue;
        // The first matching row wins, so row order decides which reason is reported when two rows
        // would fit.
        return &pair;
    }
    return nullptr;
}

const std::vector<GivenPair> &givenPairs()
{
    // White on the blue gradient of the buttons that confirm.
    const char *const blue = "#4CCAFF";
    const char *const blueEnd = "#357DE2";
    // Built once, on the first call. A widget that shows several designed colours has a row for
    // each: the ImageEditor grounds #3A3939 and #303030 lie 10 + 9 + 9 = 28 apart, more than the
    // ground tolerance of 24, so one row can't stand in for the other.
    static const std::vector<GivenPair> pairs = {
        {"#OkButton", Reading::Text, "#FFFFFF", blue, blueEnd, false,
         "a dialog's OK (or Generate) button: white text on the blue gradient"},
        {"LinuxRuleNoteDlg #NotAgainButton", Reading::Text, "#FFFFFF", blue, blueEnd, false,
         "the permission note's Quit button: white text on the blue gradient"},
        {"SerialPortSettingDlg #AddButton", Reading::Text, "#FFFFFF", blue, blueEnd, false,
         "the serial port dialog's Add button: white text on the blue gradient"},

        {"AboutDlg #DescLabel", Reading::Text, "#969696", "#3A3939", nullptr, false,
         "the About dialog's grey texts on its dark ground"},
        {"AboutDlg #VersionButton", Reading::Text, "#969696", "#3A3939", nullptr, false,
         "the About dialog's version, grey like its texts"},
        {"CustomSocDlg #DescLabel", Reading::Text, "#969696", "#3A3939", nullptr, false,
         "the custom SoC dialog's grey field names"},
        {"FirmwareInfoDlg #DescLabel", Reading::Text, "#969696", "#3A3939", nullptr, false,
         "the firmware information dialog's grey field names"},
        {"BuildZipPackDlg #DescLabel", Reading::Text, "#969696", "#3A3939", nullptr, false,
         "the package dialog's grey field names"},
        {"BuildZipPackDlg #DescLabel", Reading::Text, "#464646", "#3A3939", nullptr, true,
         "the package dialog's field name of a field not in use, darker grey"},
        {"BuildZipPackDlg #DescLabel", Reading::Text, "#FF0000", "#3A3939", nullptr, false,
         "the package dialog's red star before a field that must be filled"},
        {"ImageEditor::* #DescLabel", Reading::Text, "#969696", "#3A3939", nullptr, false,
         "the image editor's grey field names on its dialogs"},
        {"ImageEditor::* #DescLabel", Reading::Text, "#969696", "#303030", nullptr, false,
         "the image editor's grey field names in its group boxes"},
        {"ImageEditor::* #DisabledLabel", Reading::Text, "#646464", "#3A3939", nullptr, false,
         "the image layout's legend: \"Disabled\" in the grey of parts not supported"},
        {"ImageEditor::* QLineEdit", Reading::Placeholder, "#64B4B4B4", nullptr, nullptr, false,
         "the image editor's pages and command editors: the hint in pale grey, 100 of 255 opaque"},
        {"ImageEditor::* QLineEdit", Reading::Placeholder, "#64B4B4B4", nullptr, nullptr, true,
         "the image editor's pages and command editors: the hint of a disabled field, the same pale grey"},

        {"FlashConfigDlg #DescLabel", Reading::Text, "#808080", "#232323", "#303030", false,
         "the flash option dialog's field names, grey italic on its table's rows"},
        {"#HexViewWidget QHeaderView", Reading::Text, "#9CA0A7", "#464646", nullptr, false,
         "the hex view's small italic address and column titles"},

        {"ProductViews::MainWindow QHeaderView", Reading::Text, "#C0C4CC", "#54575A", nullptr, false,
         "the production tables' column titles"},
        {"DownloadInfoGroup #TitleLabel", Reading::Text, "#C0C4CC", "#54575A", nullptr, false,
         "the download information panel's title"},
        {"DownloadInfoGroup #FailureLabel", Reading::Text, "#D31B1B", "#232323", nullptr, false,
         "the download information panel's failure figures in red"},
        {"SerialPortSettingDlg QComboBox", Reading::Text, "#808080", "#454545", nullptr, true,
         "the serial port dialog's fixed line settings, grey while they cannot change"},
    };
    return pairs;
}

}  // namespace kvntest
