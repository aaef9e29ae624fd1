#pragma once

// Configuration words of an external memory (XPI NOR flash or eMMC) from the
// values of their bit fields, as the SoC database's flashConfig and
// emmcConfig sections describe them. The memory configuration dialog and the
// image programming tab's custom configuration share these rules, so both
// produce the same words text for the same choices.

#include "socrecords.h"

#include <QBitArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <optional>

// A value for one bit field of one configuration word.
struct MemoryConfigFieldValue {
    int optionIndex = 0;  // the word
    int minBit = 0;       // inclusive, bit 0 least significant
    int maxBit = 0;       // inclusive
    int64_t value = 0;
};

class MemoryConfigWords
{
public:
    // The count of words after word 0 goes into bits 0..3 of word 0, so a
    // configuration never has more than 16 words.
    static constexpr int MaxWordCount = 16;

    // Empty words, one per "option-count"; each word described by an option
    // takes the option's width when fields are written.
    explicit MemoryConfigWords(const MemoryConfigInfo &config);
    // Starts from words that already hold bits (found in an image or loaded
    // from the setting file): they are kept, sized as above, and fields then
    // change only the bits they cover.
    MemoryConfigWords(const MemoryConfigInfo &config, const QVector<QBitArray> &words);

    // Writes value into the field: every bit of the field is cleared and the
    // value's binary digits copied in, least significant to minBit. A value
    // with more digits than the field has bits (a negative value always has
    // 64) is refused with the "Value's bit is greater than setting!" line
    // and the field keeps its bits; a field that does not lie inside a word
    // is skipped with a line of its own. False when nothing was written.
    bool setField(const MemoryConfigFieldValue &field);

    // Writes the count of non-zero words after word 0 into bits 0..3 of word
    // 0 and returns the words as "0x%08x"-style text joined by ",": one
    // lower-case hex digit per started group of four bits.
    QString wordsText();

    const QVector<QBitArray> &words() const { return flashWordBits; }
    // What setField refused, one line each, in order.
    const QStringList &messages() const { return messageLines; }

    // The whole build: words sized by the options, the fields written in the
    // order given, the count and the text. Refusals go to messages when given.
    static QString build(const MemoryConfigInfo &config, const QList<MemoryConfigFieldValue> &fields,
                         QStringList *messages = nullptr);

    // The fields of a configuration with the values its controls start with,
    // in the order they are written: every "value" field, then every
    // "select" field, then every "input" field (hidden fields are left out).
    static QList<MemoryConfigFieldValue> defaultFieldValues(const MemoryConfigInfo &config);

    // The value a word holds in bits minBit..maxBit; nothing when the field
    // does not lie inside the word or is wider than 63 bits.
    static std::optional<int64_t> fieldValue(const QBitArray &word, int minBit, int maxBit);
    // Value of a number field: its text read as a decimal integer when not
    // empty (an unreadable text such as a lone "-" gives 0); an empty field
    // with a hint gives placeholderValue read as an unsigned decimal number;
    // otherwise 0.
    static int64_t inputFieldValue(const QString &text, const QString &placeholder, const QString &placeholderValue);
    // Value of a "value" field: its text read as hexadecimal ("0x" allowed).
    static int64_t fixedFieldValue(const QString &text);
    // Value of a select item from its "value" text, read as unsigned decimal.
    static int64_t itemValue(const QString &itemKey);
    // The item a select field starts with: defaultItem when it names an
    // item, else the first item in key order; empty when there are none.
    static QString initialItem(const MemoryConfigOptionParam &param);

private:
    void sizeWords(const MemoryConfigInfo &config);

    QVector<QBitArray> flashWordBits;
    QStringList messageLines;
};
