#pragma once

// Checks of the texts the pages hand to the image builder. The builder reads
// a number text with its prefix deciding the base ("0x" hexadecimal, a
// leading "0" octal, otherwise decimal) and keeps only the low bits of the
// versions, so a text it would misread is refused here, in the page, with a
// message naming the field, instead of turning into a different image.

#include <QString>
#include <QStringList>

namespace ImageEditor {

namespace DescriptorFieldCheck {

// "0" or "0x" followed by hexadecimal digits: what the address fields show
// and what the builder reads as the same number.
bool isAddressText(const QString &text);

// A version typed as a decimal integer from 0 to maximum.
bool isVersionText(const QString &text, uint maximum);

// The words of a flash configuration block, as typed ("0xfcf90001,0x7,0,0").
// Each must be "0" or "0x" and one to eight hexadecimal digits, and there may
// be at most maxWords of them. Returns an empty text and the words, or why
// the text is refused.
QString checkFlashWords(const QString &text, int maxWords, QStringList *words);

}  // namespace DescriptorFieldCheck

}  // namespace ImageEditor
