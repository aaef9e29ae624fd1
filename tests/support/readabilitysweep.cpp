/*
 * Walks the visible widgets from a root downwards and turns the texts, placeholders and indicators
 * it finds into readings of ink, ground and contrast. A text is measured either on one screenshot
 * taken at the start, or by painting its widget with and without the text and comparing the two.
 * Indicators are painted in both of their states. Widgets are thus changed for a moment and put
 * back, so the sweep belongs in the GUI thread, and the root must already be visible to give any
 * reading. Readings can be written as tab-separated lines and parsed back.
 */
#include "readabilitysweep.h"

#include "readability.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

namespace kvntest {

namespace {

// Pixels nearer than this to the ground are the ground: what an indicator
// paints starts where its pixels leave it.
constexpr int kGroundTolerance = 24;
// Pixels of an indicator's ground ring and of its outline band.
constexpr int kRing = 3;
constexpr int kBand = 2;

// Compared with kGroundTolerance, a grey 8 levels off the ground in all three channels has
// distance 24 and still counts as ground.
int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// The counts must not be empty, as the first entry is read at once; both callers return before
// this when they have none. Ties go to the entry the hash gives first.
QRgb mostCommon(const QHash<QRgb, int> &counts)
{
    QRgb best = counts.cbegin().key();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(best))
            best = it.key();
    }
    return best;
}

// Paints root anew, so the image shows the widgets as they are at this moment, unlike the
// screenshot that Sweep keeps.
QImage grabArea(QWidget *root, const QRect &area)
{
    return root->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of widget that root paints, in root's coordinates: its rectangle
// cut by every widget between them (a scroll area's viewport, say).
QRect paintedRect(QWidget *root, QWidget *widget, const QRect &rect)
{
    // The loop needs root to be widget itself or one of its ancestors. It cuts by widget's own
    // area first, then by each parent below root: 20 rows starting at y 90 in a viewport 100 high
    // leave 10.
    QRect painted(widget->mapTo(root, rect.topLeft()), rect.size());
    for (QWidget *parent = widget; parent != root; parent = parent->parentWidget())
        painted &= QRect(parent->mapTo(root, QPoint(0, 0)), parent->size());
    return painted & root->rect();
}

QString describeWidget(const QWidget *widget)
{
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    return widget->objectName().isEmpty() ? className : className + QLatin1Char('#') + widget->objectName();
}

QString pathOf(const QWidget *widget)
{
    QStringList parts;
    // Ends at the first window, so the path names the enclosing dialog but not that dialog's own
    // parent.
    for (const QWidget *w = widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
        parts.prepend(describeWidget(w));
    return parts.join(QStringLiteral(" > "));
}

QString widgetKind(const QWidget *widget)
{
    // The order matters: the first class that fits wins, so the concrete buttons stand before
    // QAbstractButton. A subclass is reported under the Qt class it extends, and a widget that
    // fits none under its own class name.
    static const char *const kinds[] = {"QCheckBox", "QRadioButton", "QPushButton", "QToolButton", "QAbstractButton",
                                        "QLabel", "QGroupBox", "QTabBar", "QHeaderView", "QLineEdit", "QComboBox",
                                        "QPlainTextEdit", "QTextEdit"};
    for (const char *kind : kinds) {
        if (widget->inherits(kind))
            return QString::fromLatin1(kind);
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

// The colours a rich text names (<font color=...>, style="color: ...").
QVector<QColor> namedColours(const QString &text)
{
    QVector<QColor> colours;
    if (!Qt::mightBeRichText(text))
        return colours;
    // Takes a hex value or a word after "color" and a colon or equals sign: color="#888888" gives
    // #888888 and color: red gives red. Words that are no colour names fail isValid below and are
    // dropped, and repeats are listed once.
    static const QRegularExpression pattern(QStringLiteral("color\\s*[:=]\\s*['\"]?\\s*(#[0-9a-fA-F]{3,8}|[a-zA-Z]+)"));
    auto match = pattern.globalMatch(text);
    while (match.hasNext()) {
        const QColor colour(match.next().captured(1));
        if (colour.isValid() && !colours.contains(colour))
            colours << colour;
    }
    return colours;
}

// Fills what all readings share. The checked flag is left as the type sets it, and the indicator
// code sets it afterwards.
Reading reading(const QWidget *widget, Reading::Kind kind, const QString &text, const QColor &ink, const QColor &ground)
{
    Reading r;
    r.kind = kind;
    r.enabled = widget->isEnabled();
    r.ink = ink;
    r.ground = ground;
    r.contrast = contrastRatio(ink, ground);
    r.widgetKind = widgetKind(widget);
    r.path = pathOf(widget);
    // White space is collapsed before the cut, so the text stays on one line and the 80 characters
    // are not spent on line breaks or indents.
    r.text = text.simplified().left(80);
    return r;
}

// The state of one pass over a root, which it does not own. Rectangles handed to areaColours with
// the screenshot must be in root's coordinates; paintedRect does that conversion and the clipping.
class Sweep
{
public:
    explicit Sweep(QWidget *root)
        : root(root)
        , shot(root->grab().toImage().convertToFormat(QImage::Format_RGB32))
    {
    }

    QVector<Reading> run()
    {
        // root is read as well, since findChildren returns descendants only.
        QList<QWidget *> widgets{root};
        widgets += root->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            // A dialog or popup owned by root is a window of its own and is not part of what root
            // paints.
            if (!widget->isVisible() || widget->window() != root->window())
                continue;
            if (paintedRect(root, widget, widget->rect()).isEmpty())
                continue;
            read(widget);
        }
        return readings;
    }

private:
    void read(QWidget *widget)
    {
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // A label that shows a picture has no text to read, and setting a text on it would
            // discard the picture.
            if (label->pixmap(Qt::ReturnByValue).isNull())
                readClearedText(
                    label, [label]() { return label->text(); }, [label](const QString &text) { label->setText(text); });
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            readClearedText(
                button, [button]() { return button->text(); }, [button](const QString &text) { button->setText(text); });
            if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
                readIndicator(button);
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            readGroupBox(box);
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            readTabs(tabs);
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            readHeader(header);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            readLineEdit(edit);
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            readCombo(combo);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
            readTextField(plain, plain->toPlainText(), plain->placeholderText(), plain->viewport());
        } else if (auto *rich = qobject_cast<QTextEdit *>(widget)) {
            readTextField(rich, rich->toPlainText(), rich->placeholderText(), rich->viewport());
        }
    }

    // A text measured where it lies: its ground is the colour most of the
    // area has, its ink the colour farthest from it.
    void readArea(QWidget *widget, Reading::Kind kind, const QString &text, QWidget *painter, const QRect &area)
    {
        // The area is in painter's coordinates, while the reading names widget. The two differ for
        // text fields and headers, which paint on a viewport.
        const QRect painted = paintedRect(root, painter, area);
        if (text.trimmed().isEmpty() || painted.isEmpty())
            return;
        const AreaColours colours = areaColours(shot, painted);
        readings << reading(widget, kind, text, colours.ink, colours.background);
    }

    // A text measured by painting its widget once without it: the pixels
    // that change are the text; its ground is what they show without it. A
    // widget that puts its text back as it paints (a row eliding its labels
    // to its width) is measured where its text lies instead.
    void readClearedText(QWidget *widget, const std::function<QString()> &text,
                         const std::function<void(const QString &)> &setText)
    {
        const QString shown = text();
        if (shown.trimmed().isEmpty())
            return;
        const QRect area = paintedRect(root, widget, widget->rect());
        const QImage with = grabArea(root, area);
        setText(QString());
        const QImage without = grabArea(root, area);
        // Asked after the second painting and before the text is put back: a widget that sets its
        // text while painting has done so by now, and both images would then show it.
        const bool cleared = text().isEmpty();
        // Put back before the first return that follows, so no path leaves the widget without its
        // text.
        setText(shown);
        if (!cleared) {
            readArea(widget, Reading::Text, shown, widget, widget->contentsRect());
            return;
        }
        // Counts the colours under the changed pixels alone, so a border, an icon or an empty
        // stretch of the widget cannot pass for the ground.
        QHash<QRgb, int> grounds;
        QVector<QPoint> changed;
        for (int y = 0; y < with.height() && y < without.height(); ++y) {
            for (int x = 0; x < with.width() && x < without.width(); ++x) {
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    changed << QPoint(x, y);
                    ++grounds[without.pixel(x, y)];
                }
            }
        }
        if (changed.isEmpty())
            return;  // nothing of the text is painted
        const QRgb ground = mostCommon(grounds);
        QRgb ink = ground;
        // Smoothed glyph edges are blends of ink and ground, so the changed pixel farthest from
        // the ground comes closest to the full ink.
        for (const QPoint &p : changed) {
            if (distance(with.pixel(p), ground) > distance(ink, ground))
                ink = with.pixel(p);
        }
        readings << reading(widget, Reading::Text, shown, QColor(ink), QColor(ground));
        // A rich text's other colours: each one it names and paints is read
        // too, so a faint word beside a bright one is not missed.
        for (const QColor &named : namedColours(shown)) {
            for (const QPoint &p : changed) {
                // The tolerance allows for smoothing, but the reading takes the colour as named,
                // not the pixel. One matching pixel is enough, and a named colour that is not
                // painted gives no reading.
                if (distance(with.pixel(p), named.rgb()) <= kGroundTolerance) {
                    readings << reading(widget, Reading::Text, shown, named, QColor(ground));
                    break;
                }
            }
        }
    }

    // An indicator in one state, painted with a ring of its ground around
    // it: the outline against that ground and, when checked, the mark
    // against the indicator's fill.
    void readIndicatorImage(QWidget *widget, const QString &text, const QImage &image, const QRect &inside,
                            bool checked)
    {
        // The rectangle called inside is in the image's own coordinates; whatever lies beyond it
        // belongs to the ring.
        QHash<QRgb, int> ring;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!inside.contains(x, y))
                    ++ring[image.pixel(x, y)];
            }
        }
        if (ring.isEmpty())
            return;
        const QRgb ground = mostCommon(ring);
        // Grows to the bounding box of the pixels that stand out from the ground. If none does it
        // stays empty, the outline remains the ground colour and its contrast is reported as 1.
        QRect drawn;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (distance(image.pixel(x, y), ground) > kGroundTolerance)
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        QRgb outline = ground;
        // Leaves a band of 2 pixels along the edge: a drawn area of 13 by 13 has a core of 9 by 9.
        // Colours in the core are ignored, so a dark tick cannot pass for a strong outline.
        const QRect core = drawn.adjusted(kBand, kBand, -kBand, -kBand);
        for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
            for (int x = drawn.left(); x <= drawn.right(); ++x) {
                const QRgb colour = image.pixel(x, y);
                if (!core.contains(x, y) && distance(colour, ground) > distance(outline, ground))
                    outline = colour;
            }
        }
        Reading edge = reading(widget, Reading::IndicatorOutline, text, QColor(outline), QColor(ground));
        edge.checked = checked;
        readings << edge;
        if (!checked)
            return;
        // The middle of the indicator, where a dot or tick lies.
        const QRect middle = drawn.isEmpty() ? inside : drawn;
        // A quarter is taken off each side, so 16 by 16 leaves the middle 8 by 8, clear of the
        // outline. The commonest colour there is read as the fill and the farthest from it as the
        // mark.
        const QRect centre = middle.adjusted(middle.width() / 4, middle.height() / 4, -middle.width() / 4,
                                             -middle.height() / 4);
        const AreaColours colours = areaColours(image, centre.isEmpty() ? middle : centre);
        Reading mark = reading(widget, Reading::IndicatorMark, text, colours.ink, colours.background);
        mark.checked = true;
        readings << mark;
    }

    // Both states of an indicator (a rectangle of widget): as shown, and the
    // other one painted for a moment. The ground ring around it may lie
    // outside the widget, on its parent.
    void readBothStates(QWidget *widget, const QString &text, const QRect &indicator, bool checked,
                        const std::function<void(bool)> &setChecked)
    {
        // The ring is cut to the parent rather than the widget, because an indicator often touches
        // the widget's edge. A root has no parent within the picture and must do with its own
        // area.
        QWidget *holder = widget == root ? widget : widget->parentWidget();
        const QRect inHolder = widget == root ? indicator : indicator.translated(widget->pos());
        const QRect painted = paintedRect(root, widget, indicator);
        const QRect area = paintedRect(root, holder, inHolder.adjusted(-kRing, -kRing, kRing, kRing));
        if (painted.isEmpty() || area == painted)
            return;  // no ground around it to read it against
        // With 13 by 13 pixels and a full ring of 3, the image is 19 by 19 and the indicator
        // starts at (3, 3). Near an edge the ring is narrower on that side, and subtracting the
        // area's corner keeps the position right.
        const QRect inside = painted.translated(-area.topLeft());
        readIndicatorImage(widget, text, grabArea(root, area), inside, checked);
        setChecked(!checked);
        // The other state must be painted before the widget is set back; the image can be measured
        // afterwards.
        const QImage other = grabArea(root, area);
        setChecked(checked);
        readIndicatorImage(widget, text, other, inside, !checked);
    }

    void readIndicator(QAbstractButton *button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
        const QRect indicator = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        readBothStates(button, button->text(), indicator, button->isChecked(), [button](bool on) {
            // Without the blockers, this brief change would reach the program's own slots as if
            // the user had clicked.
            const QSignalBlocker blockButton(button);
            QButtonGroup *group = button->group();
            // The group may be null here, which QSignalBlocker accepts.
            const QSignalBlocker blockGroup(group);
            const bool exclusive = group != nullptr && group->exclusive();
            const bool autoExclusive = button->autoExclusive();
            // An exclusive group does not let its checked button be unchecked, and checking
            // another one would uncheck the chosen one. Both the group's rule and the button's own
            // autoExclusive rule are therefore lifted for the change and restored after it, so the
            // other buttons keep their state.
            if (exclusive)
                group->setExclusive(false);
            button->setAutoExclusive(false);
            button->setChecked(on);
            button->setAutoExclusive(autoExclusive);
            if (exclusive)
                group->setExclusive(true);
        });
    }

    void readGroupBox(QGroupBox *box)
    {
        // The option is filled by hand because QGroupBox keeps its own initStyleOption protected.
        // The title, its alignment and the listed sub-controls decide where the style places the
        // label and the check box.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = Qt::Alignment(box->alignment());
        option.subControls = QStyle::SC_GroupBoxFrame;
        if (!box->title().isEmpty())
            option.subControls |= QStyle::SC_GroupBoxLabel;
        if (box->isCheckable()) {
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
            option.state |= box->isChecked() ? QStyle::State_On : QStyle::State_Off;
        }
        if (box->isFlat())
            option.features |= QStyleOptionFrame::Flat;
        QStyle *style = box->style();
        readArea(box, Reading::Text, box->title(), box,
                 style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box));
        // A plain group box has no indicator, so its title is all there is to read.
        if (!box->isCheckable())
            return;
        const QRect indicator = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box);
        // Toggling a checkable group box also enables or disables its children. They are read
        // later in the same sweep, so the state has to be back by then.
        readBothStates(box, box->title(), indicator, box->isChecked(), [box](bool on) {
            const QSignalBlocker block(box);
            box->setChecked(on);
        });
    }

    void readTabs(QTabBar *tabs)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            const QRect tab = tabs->tabRect(i);
            // Clear of the tab's rounded border and of the dot a tab may carry
            // in its corner.
            const int dx = tab.width() > 40 ? 12 : 2;
            // A tab of 100 by 30 is read over 76 by 22. One of 30 by 14 gets the small insets and
            // keeps 26 by 12, where the large ones would leave 6 by 6.
            const int dy = tab.height() > 16 ? 4 : 1;
            readArea(tabs, Reading::Text, tabs->tabText(i), tabs, tab.adjusted(dx, dy, -dx, -dy));
        }
    }

    void readHeader(QHeaderView *header)
    {
        if (header->model() == nullptr)
            return;
        for (int visual = 0; visual < header->count(); ++visual) {
            // The user may have moved sections, so the place on screen is translated to the
            // model's section before its text and size are asked for.
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical))
                continue;
            const QString text = header->model()->headerData(logical, header->orientation()).toString();
            // Counted from the viewport's edge with scrolling included, so it can be negative for
            // a section scrolled out at the start.
            const int position = header->sectionViewportPosition(logical);
            const int size = header->sectionSize(logical);
            const QRect section = header->orientation() == Qt::Horizontal
                                      ? QRect(position, 0, size, header->viewport()->height())
                                      : QRect(0, position, header->viewport()->width(), size);
            if (!header->viewport()->rect().contains(section))
                continue;  // scrolled partly out of view: its text may not show
            readArea(header, Reading::Text, text, header->viewport(), section.adjusted(3, 3, -3, -3));
        }
    }

    void readLineEdit(QLineEdit *edit)
    {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        // displayText is what the edit paints, so a password field is reported with its mask
        // characters and not with what was typed.
        if (!edit->text().isEmpty())
            readArea(edit, Reading::Text, edit->displayText(), edit, contents);
        else
            readArea(edit, Reading::Placeholder, edit->placeholderText(), edit, contents);
    }

    void readCombo(QComboBox *combo)
    {
        // The inner line edit is a child widget and gets its own turn in run(), so reading it here
        // would report the text twice.
        if (combo->isEditable())
            return;  // its line edit is read
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        if (!combo->currentText().isEmpty())
            readArea(combo, Reading::Text, combo->currentText(), combo, field);
        else
            readArea(combo, Reading::Placeholder, combo->placeholderText(), combo, field);
    }

    void readTextField(QWidget *field, const QString &text, const QString &placeholder, QWidget *viewport)
    {
        // The whole viewport is measured: the commonest colour in it is the ground, and the colour
        // farthest from that, wherever it lies, is the ink.
        if (!text.trimmed().isEmpty())
            readArea(field, Reading::Text, text, viewport, viewport->rect());
        else
            readArea(field, Reading::Placeholder, placeholder, viewport, viewport->rect());
    }

    QWidget *root;
    // Taken once in the constructor, before any text is cleared or indicator toggled, so readArea
    // measures the widgets as the caller left them.
    const QImage shot;
    QVector<Reading> readings;
};

}  // namespace

// These names are written by readingLine and looked up again by parseReadingLine, so they must
// differ from one another and contain no tab. A value outside the enumeration gives an empty
// string.
QString kindName(Reading::Kind kind)
{
    switch (kind) {
    case Reading::Text:
        return QStringLiteral("text");
    case Reading::Placeholder:
        return QStringLiteral("placeholder");
    case Reading::IndicatorOutline:
        return QStringLiteral("indicator outline");
    case Reading::IndicatorMark:
        return QStringLiteral("indicator mark");
    }
    return QString();
}

QVector<Reading> readWidgets(QWidget *root)
{
    return Sweep(root).run();
}

QString readingLine(const Reading &reading)
{
    QString text = reading.text;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // The order of these nine fields is the format that parseReadingLine reads by position, so the
    // two must change together. The contrast is rounded to two decimals: 4.496 is written as 4.50,
    // and parsing returns 4.5.
    return QStringList{kindName(reading.kind),
                       reading.enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                       reading.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"),
                       reading.ink.name(),
                       reading.ground.name(),
                       QString::number(reading.contrast, 'f', 2),
                       reading.widgetKind,
                       reading.path,
                       text}
        .join(QLatin1Char('\t'));
}

// Needs a valid pointer. A line with the wrong number of fields leaves the reading untouched, but
// one refused for a bad kind, number or colour has already overwritten other members, so use the
// result only when this returns true.
bool parseReadingLine(const QString &line, Reading *reading)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    // split keeps empty parts, so a reading with an empty text still has its ninth field.
    if (fields.size() != 9)
        return false;
    bool known = false;
    for (Reading::Kind kind :
         {Reading::Text, Reading::Placeholder, Reading::IndicatorOutline, Reading::IndicatorMark}) {
        if (kindName(kind) == fields.at(0)) {
            reading->kind = kind;
            known = true;
        }
    }
    bool number = false;
    // Any word other than "enabled" is taken as disabled, and likewise for "checked"; neither
    // makes the parse fail.
    reading->enabled = fields.at(1) == QLatin1String("enabled");
    reading->checked = fields.at(2) == QLatin1String("checked");
    reading->ink = QColor(fields.at(3));
    reading->ground = QColor(fields.at(4));
    reading->contrast = fields.at(5).toDouble(&number);
    reading->widgetKind = fields.at(6);
    reading->path = fields.at(7);
    reading->text = fields.at(8);
    return known && number && reading->ink.isValid() && reading->ground.isValid();
}

}  // namespace kvntest
