#pragma once

// Reads every text and every check box and radio button indicator a widget
// paints, as a person sees it: the contrast of each text against the ground
// behind it, and of each indicator's outline against the ground around it
// and of its mark (the dot or tick) against its own fill, in both states.

#include <QColor>
#include <QString>
#include <QVector>

class QWidget;

namespace kvntest {

struct Reading
{
    enum Kind {
        Text,              // a label's, button's, tab's, header's, title's or field's text
        Placeholder,       // the hint an empty field shows
        IndicatorOutline,  // a check box or radio button's outline against the ground around it
        IndicatorMark,     // its mark against its own fill (when checked)
    };
    Kind kind = Text;
    bool enabled = true;
    bool checked = false;  // indicators: the state measured
    QColor ink;
    QColor ground;
    double contrast = 1;
    QString widgetKind;  // the Qt class the widget is read as: QLabel, QLineEdit, ...
    QString path;        // "Class#objectName" of each widget from the root down, joined by " > "
    QString text;        // the text read (for indicators, the button's text)
};

QString kindName(Reading::Kind kind);

// Everything root paints (shown and laid out, grabbed as a screenshot takes
// it):
// labels, buttons, check boxes, radio buttons, group box titles, tabs,
// header sections and fields, widget by widget. A check box's or radio
// button's other state is painted for a moment with its signals blocked, so
// nothing it is connected to runs.
QVector<Reading> readWidgets(QWidget *root);

// One reading as a line of tab-separated fields, and back (false when the
// line is not one).
QString readingLine(const Reading &reading);
bool parseReadingLine(const QString &line, Reading *reading);

}  // namespace kvntest
