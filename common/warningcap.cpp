/*
 * Counts in add() and settles in finish(): 103 warnings give 100 lines and a summary of 3.
 */
#include "warningcap.h"

void WarningCap::add(const QString &text)
{
    if (++count <= kMaxWarnings)
        sink(text);
}

void WarningCap::finish()
{
    if (count > kMaxWarnings)
        sink(summary(count - kMaxWarnings));
    count = 0;
}
