/*
 * Measures two things on live widgets: the contrast of painted pixels, and whether text fits the
 * space it gets. The colour side grabs a window as an image, counts its pixels and compares the
 * commonest colour with the one farthest from it. The fitting side sets the width that the style
 * leaves for text against the width the font needs. Functions that grab a window or walk its
 * widgets first show it and process events, because sizes and styles settle only then.
 */
#include "readability.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTextDocument>
#include <QWidget>
#include <QtMath>

namespace kvntest {

namespace {

// Relative luminance, from 0 for black to 1 for white. The channels are made linear before they
// are weighted, as the stored values follow a gamma curve.
double luminance(const QColor &colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// Sum of the three channel differences, from 0 to 765 (black to white). Alpha does not count.
int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// The width a line edit gives its text: its contents less its text margins
// and the two pixels it keeps beside the text at each side.
int lineEditTextRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    // initFrom does not fill in the frame width, on which the contents rectangle depends; an edit
    // without a frame gives 0.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

// The text of a button as drawn: without the "&" that marks its shortcut.
QString shownText(const QString &text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // An "&" at the very end has nothing after it to mark and is kept: "&Save" becomes "Save",
        // while "Save &" stays as it is.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;  // "&x" shows x, "&&" shows &
        shown += text.at(i);
    }
    return shown;
}

// Whether widget's own area cuts its text.
bool cutsItsText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().isEmpty())
            return false;
        // A wrapped label adapts to its width, so its height tells whether all lines fit.
        if (label->wordWrap())
            return label->height() < label->heightForWidth(label->width());
        // Rich text is laid out as a document, because plain font metrics would count the tags as
        // text.
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        int textWidth = 0;
        if (rich) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setDocumentMargin(0);
            document.setHtml(label->text());
            textWidth = qCeil(document.idealWidth());
        } else {
            // size() takes the widest line of a text with line breaks, where horizontalAdvance
            // would add the lines up.
            textWidth = label->fontMetrics().size(0, label->text()).width();
        }
        // The margin lies on both sides, the indent on one. A negative indent counts as none:
        // contents of 100 with margin 2 and indent -1 leave 96.
        const int room = label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
        return room < textWidth;
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return comboTextRoom(combo) < combo->fontMetrics().horizontalAdvance(combo->currentText());
    const auto *check = qobject_cast<const QCheckBox *>(widget);
    const auto *radio = qobject_cast<const QRadioButton *>(widget);
    // Push buttons, line edits and other widgets are not judged by their own area; cutTexts can
    // still report them when a scroll area cuts them.
    if (check == nullptr && radio == nullptr)
        return false;
    const QAbstractButton *button = check ? static_cast<const QAbstractButton *>(check) : radio;
    if (button->text().isEmpty())
        return false;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
    return contents.width() < button->fontMetrics().horizontalAdvance(shownText(button->text()));
}

// The text a widget shows, for a failure message.
QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    return QString();
}

// Whether the viewport of a scroll area between widget and root shows only
// part of widget.
bool partlyScrolledOut(const QWidget *widget, const QWidget *root)
{
    // Climbs parent by parent, so that with nested scroll areas an outer one can also be found to
    // cut the widget.
    for (const QWidget *inner = widget; inner != root && inner->parentWidget() != nullptr;
         inner = inner->parentWidget()) {
        const QWidget *viewport = inner->parentWidget();
        const auto *area = qobject_cast<const QScrollArea *>(viewport->parentWidget());
        if (area == nullptr || area->viewport() != viewport)
            continue;
        const QRect shown = viewport->rect();
        const QRect where(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        // A widget wholly out of view is not cut, as scrolling brings it in. In a viewport 100
        // high, a widget 20 high is cut at y 90 but not at y 120.
        if (shown.intersects(where) && !shown.contains(where))
            return true;
    }
    return false;
}

}  // namespace

// The order of the colours does not matter. Black and white give (1 + 0.05) / (0 + 0.05) = 21,
// equal colours give 1.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

std::string describe(const AreaColours &colours)
{
    return (colours.ink.name() + QStringLiteral(" on ") + colours.background.name()).toStdString();
}

AreaColours areaColours(const QImage &source, const QRect &area)
{
    // One pixel format with full alpha makes equal colours equal keys in the hash.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRect inside = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    AreaColours colours;
    // An area outside the image leaves both colours invalid and the contrast at 1.
    if (counts.isEmpty())
        return colours;
    QRgb background = counts.cbegin().key();
    // In a tie the colour met first in the hash wins, and that order is not fixed.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    // The farthest colour is taken because smoothed glyph edges are blends that lie nearer to the
    // background. An area of one colour keeps ink equal to background.
    QRgb ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (distance(it.key(), background) > distance(ink, background))
            ink = it.key();
    }
    colours.background = QColor(background);
    colours.ink = QColor(ink);
    colours.contrast = contrastRatio(colours.background, colours.ink);
    return colours;
}

AreaColours paintedColours(QWidget *window, QWidget *widget, int inset)
{
    // A widget of 100 by 20 with an inset of 2 is measured over 96 by 16 pixels from (2, 2).
    return paintedColours(window, widget, widget->rect().adjusted(inset, inset, -inset, -inset));
}

AreaColours paintedColours(QWidget *window, QWidget *widget, const QRect &area)
{
    if (!window->isVisible())
        window->show();
    // Run twice, because handling the show and layout events can post further ones.
    QApplication::processEvents();
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    return areaColours(image, area.translated(widget->mapTo(window, QPoint(0, 0))));
}

QImage paintedImage(QWidget *window, QWidget *widget)
{
    if (!window->isVisible())
        window->show();
    QApplication::processEvents();
    QApplication::processEvents();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

int comboTextRoom(const QComboBox *combo)
{
    // An editable list draws its text in a line edit, which keeps margins of its own within the
    // field.
    if (combo->isEditable() && combo->lineEdit() != nullptr)
        return lineEditTextRoom(combo->lineEdit());
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
}

QStringList cutTexts(QWidget *root)
{
    if (!root->window()->isVisible())
        root->window()->show();
    QApplication::processEvents();
    QApplication::processEvents();
    QStringList cut;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // Skips what the user would not see, such as widgets on a hidden page.
        if (!widget->isVisibleTo(root->window()) || widget->size().isEmpty())
            continue;
        const QString text = textOf(widget);
        // A line edit without text or placeholder stays in the check, since a scroll area can
        // still cut its field.
        if (text.isEmpty() && qobject_cast<QLineEdit *>(widget) == nullptr)
            continue;
        if (cutsItsText(widget) || partlyScrolledOut(widget, root))
            cut << widget->objectName() + QStringLiteral(": ") + text;
    }
    return cut;
}

QStringList cutCellTexts(QTableWidget *table)
{
    QWidget *window = table->window();
    if (!window->isVisible())
        window->show();
    QApplication::processEvents();
    // Matches the margin Qt's common style keeps beside an item's text: a metric of 2 gives 3, so
    // a column of 60 leaves 54.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    QStringList cut;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // A widget in a cell covers the item there, so the item's own text is not looked at.
            if (const auto *label = qobject_cast<QLabel *>(table->cellWidget(row, column))) {
                if (label->contentsRect().width() < label->fontMetrics().horizontalAdvance(label->text()))
                    cut << label->text();
                continue;
            }
            if (const auto *combo = qobject_cast<QComboBox *>(table->cellWidget(row, column))) {
                if (comboTextRoom(combo) < combo->fontMetrics().horizontalAdvance(combo->currentText()))
                    cut << combo->currentText();
                continue;
            }
            const QTableWidgetItem *item = table->item(row, column);
            if (item == nullptr || item->text().isEmpty())
                continue;
            // An item can carry its own font, which may be wider than the table's.
            const QVariant font = item->data(Qt::FontRole);
            const QFontMetrics metrics = font.isValid() ? QFontMetrics(font.value<QFont>()) : table->fontMetrics();
            if (table->columnWidth(column) - 2 * margin < metrics.horizontalAdvance(item->text()))
                cut << item->text();
        }
    }
    return cut;
}

}  // namespace kvntest
