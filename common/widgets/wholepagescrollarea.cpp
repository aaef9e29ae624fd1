/*
 * Derives the scroll area's preferred height from the page inside it, with the frame added around
 * it. sizeHint goes through heightForWidth, so both give the same height for a width.
 */
#include "wholepagescrollarea.h"

WholePageScrollArea::WholePageScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
}

bool WholePageScrollArea::hasHeightForWidth() const
{
    return widget() != nullptr;
}

int WholePageScrollArea::heightForWidth(int width) const
{
    const QWidget *page = widget();
    if (page == nullptr)
        return QScrollArea::heightForWidth(width);
    // The frame takes room on both sides: with a frame width of 1, a width of 200 leaves the page
    // 198, and a page 300 high gives 302.
    const int frame = 2 * frameWidth();
    const int pageHeight =
        page->hasHeightForWidth() ? page->heightForWidth(width - frame) : page->sizeHint().height();
    return qMax(pageHeight, page->minimumSizeHint().height()) + frame;
}

QSize WholePageScrollArea::sizeHint() const
{
    // The page's own height, not the few lines a scroll area asks for.
    const QSize hint = QScrollArea::sizeHint();
    const QWidget *page = widget();
    return page == nullptr ? hint : QSize(hint.width(), heightForWidth(hint.width()));
}
