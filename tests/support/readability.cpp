#include "readability.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QWidget>
#include <QtMath>

namespace kvntest {

namespace {

double luminance(const QColor &colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

}  // namespace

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
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRect inside = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    AreaColours colours;
    if (counts.isEmpty())
        return colours;
    QRgb background = counts.cbegin().key();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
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
    return paintedColours(window, widget, widget->rect().adjusted(inset, inset, -inset, -inset));
}

AreaColours paintedColours(QWidget *window, QWidget *widget, const QRect &area)
{
    if (!window->isVisible())
        window->show();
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
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
}

QStringList cutCellTexts(QTableWidget *table)
{
    QWidget *window = table->window();
    if (!window->isVisible())
        window->show();
    QApplication::processEvents();
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    QStringList cut;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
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
            const QVariant font = item->data(Qt::FontRole);
            const QFontMetrics metrics = font.isValid() ? QFontMetrics(font.value<QFont>()) : table->fontMetrics();
            if (table->columnWidth(column) - 2 * margin < metrics.horizontalAdvance(item->text()))
                cut << item->text();
        }
    }
    return cut;
}

}  // namespace kvntest
