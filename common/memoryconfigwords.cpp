/*
 * Packs option field values into bit words and prints them as comma-separated hex text. build runs
 * the whole path: the constructor creates the words and sizeWords gives them their widths,
 * setField writes the values, and wordsText stores the number of used words in word 0 before
 * formatting. A field that does not fit is skipped with a line in the message list, so the
 * remaining fields are still written. defaultFieldValues derives a starting field list from the
 * same configuration, in an order that matters where fields overlap.
 */
#include "memoryconfigwords.h"

#include "utils.h"

#include <QtGlobal>

namespace {

// Binary digits of a value without leading zeros; a negative value is its
// 64-bit two's complement.
int binaryDigits(int64_t value)
{
    // Unsigned, so the shift brings in zeros and the loop ends; a negative signed value would keep
    // shifting in ones. 5 (binary 101) gives 3 digits, 0 gives 1 and -1 gives 64.
    uint64_t bits = static_cast<uint64_t>(value);
    int digits = 1;
    while (bits >>= 1)
        ++digits;
    return digits;
}

}  // namespace

MemoryConfigWords::MemoryConfigWords(const MemoryConfigInfo &config)
{
    // A negative count becomes 0 without a message; wordsText then returns an empty text.
    int count = config.optionCount;
    if (count < 0)
        count = 0;
    if (count > MaxWordCount) {
        messageLines << QStringLiteral("Option count %1 is more than %2 words, only %2 words are built!")
                            .arg(config.optionCount)
                            .arg(MaxWordCount);
        count = MaxWordCount;
    }
    flashWordBits.resize(count);
    sizeWords(config);
}

// Starts from words that already hold bits. Fitting a word to its option's width keeps the low
// bits and adds zeros on top: a 32-bit word cut to 16 loses bits 16 to 31, and one no option
// describes keeps its length.
MemoryConfigWords::MemoryConfigWords(const MemoryConfigInfo &config, const QVector<QBitArray> &words)
    : flashWordBits(words.mid(0, MaxWordCount))
{
    if (words.size() > MaxWordCount) {
        messageLines << QStringLiteral("%1 words are more than %2 words, only %2 words are kept!")
                            .arg(words.size())
                            .arg(MaxWordCount);
    }
    sizeWords(config);
}

// Reads the field as an unsigned number, highest bit first: bits 4..7 with 7 and 5 set give 10.
// Fields of 64 bits or more are refused, so the sign bit stays clear and a result is never
// negative.
std::optional<int64_t> MemoryConfigWords::fieldValue(const QBitArray &word, int minBit, int maxBit)
{
    if (minBit < 0 || maxBit < minBit || maxBit >= word.size() || maxBit - minBit >= 63)
        return std::nullopt;
    int64_t value = 0;
    for (int bit = maxBit; bit >= minBit; --bit)
        value = (value << 1) | (word.testBit(bit) ? 1 : 0);
    return value;
}

void MemoryConfigWords::sizeWords(const MemoryConfigInfo &config)
{
    for (const MemoryConfigOption &option : config.options) {
        if (option.index >= uint32_t(flashWordBits.size())) {
            messageLines << QStringLiteral("Option index %1 is out of the option count %2, skipped!")
                                .arg(option.index)
                                .arg(flashWordBits.size());
            continue;
        }
        if (option.bits > 64) {
            messageLines << QStringLiteral("Option index %1 has %2 bits, more than 64, skipped!")
                                .arg(option.index)
                                .arg(option.bits);
            continue;
        }
        // When two accepted options share an index, the later one decides the final width.
        QBitArray &word = flashWordBits[int(option.index)];
        if (uint32_t(word.size()) != option.bits)
            word.resize(int(option.bits));
    }
}

// Both the range and the value are checked before the first bit is written, so a refused field
// leaves its word unchanged.
bool MemoryConfigWords::setField(const MemoryConfigFieldValue &field)
{
    if (field.optionIndex < 0 || field.optionIndex >= flashWordBits.size()) {
        messageLines << QStringLiteral("Option index %1 is out of the option count %2, field skipped!")
                            .arg(field.optionIndex)
                            .arg(flashWordBits.size());
        return false;
    }
    QBitArray &word = flashWordBits[field.optionIndex];
    if (field.minBit < 0 || field.maxBit < field.minBit || field.maxBit >= word.size()) {
        messageLines << QStringLiteral("Field bits %1..%2 are outside the %3 bits of option index %4, field skipped!")
                            .arg(field.minBit)
                            .arg(field.maxBit)
                            .arg(word.size())
                            .arg(field.optionIndex);
        return false;
    }
    const int width = field.maxBit - field.minBit + 1;
    const int digits = binaryDigits(field.value);
    // Value 5 needs 3 digits: it fits bits 4..6 but not 4..5. A negative value counts as 64
    // digits, so only a field at least 64 bits wide takes it.
    if (digits > width) {
        messageLines << QStringLiteral("Value's bit is greater than setting! option index: %1 minBit: %2 maxBit: %3 value: %4")
                            .arg(field.optionIndex)
                            .arg(field.minBit)
                            .arg(field.maxBit)
                            .arg(field.value);
        return false;
    }
    const uint64_t bits = static_cast<uint64_t>(field.value);
    // Zeros are written as well, so an earlier value in these bits is fully replaced: 5 at minBit
    // 4 sets bits 4 and 6 and clears bit 5. The i < 64 test comes first because shifting a 64-bit
    // number by 64 or more is undefined.
    for (int i = 0; i < width; ++i)
        word.setBit(field.minBit + i, i < 64 && ((bits >> i) & 1u));
    return true;
}

QString MemoryConfigWords::wordsText()
{
    if (!flashWordBits.isEmpty()) {
        int used = 0;
        // Starts at 1 because word 0 receives the count and must not be counted itself; calling
        // wordsText again therefore gives the same text.
        for (int i = 1; i < flashWordBits.size(); ++i) {
            if (flashWordBits[i].count(true) > 0)
                ++used;
        }
        // Only into bits word 0 has: a word 0 no option describes stays empty.
        QBitArray &first = flashWordBits[0];
        // Stores the count lowest bit first, over whatever setField put there: three used words
        // set bits 0 and 1 and clear bits 2 and 3.
        for (int bit = 0; bit < 4 && bit < first.size(); ++bit)
            first.setBit(bit, (used >> bit) & 1);
    }
    QStringList words;
    words.reserve(flashWordBits.size());
    for (const QBitArray &word : flashWordBits)
        words << QStringLiteral("0x") + Utils::convertBinary2HexStr(word);
    return words.join(QLatin1Char(','));
}

QString MemoryConfigWords::build(const MemoryConfigInfo &config, const QList<MemoryConfigFieldValue> &fields,
                                 QStringList *messages)
{
    MemoryConfigWords builder(config);
    // Fields are applied in list order, so where two overlap the later one wins the shared bits.
    for (const MemoryConfigFieldValue &field : fields)
        builder.setField(field);
    const QString text = builder.wordsText();
    if (messages)
        *messages = builder.messages();
    return text;
}

// Groups the fields by type instead of keeping the configuration's order. Since build lets later
// fields win, an input overrides a select, and a select overrides a fixed value, wherever their
// bits overlap.
QList<MemoryConfigFieldValue> MemoryConfigWords::defaultFieldValues(const MemoryConfigInfo &config)
{
    QList<MemoryConfigFieldValue> fixed;
    QList<MemoryConfigFieldValue> selects;
    QList<MemoryConfigFieldValue> inputs;
    for (const MemoryConfigOption &option : config.options) {
        for (const MemoryConfigOptionParam &param : option.params) {
            // A hidden parameter yields no field, so build leaves its bits 0 unless another field
            // covers them.
            if (param.hide)
                continue;
            MemoryConfigFieldValue field;
            field.optionIndex = int(option.index);
            field.minBit = param.minBit;
            field.maxBit = param.maxBit;
            switch (param.type) {
            case ConfigParamValue:
                field.value = fixedFieldValue(param.text);
                fixed << field;
                break;
            case ConfigParamSelect: {
                const QString item = initialItem(param);
                if (item.isNull())
                    break;  // an empty list has no value to write
                field.value = itemValue(item);
                selects << field;
                break;
            }
            case ConfigParamInput:
                field.value = inputFieldValue(param.defaultValue, param.placeholder, param.placeholderValue);
                inputs << field;
                break;
            default:
                break;
            }
        }
    }
    return fixed + selects + inputs;
}

int64_t MemoryConfigWords::inputFieldValue(const QString &text, const QString &placeholder,
                                           const QString &placeholderValue)
{
    if (!text.isEmpty())
        return text.toLongLong();  // 0 when it does not read
    // The placeholder only decides whether placeholderValue is used. That is read as unsigned, so
    // a number from 2^63 upwards becomes a negative int64_t with the same 64 bits.
    if (!placeholder.isEmpty())
        return int64_t(placeholderValue.toULongLong());
    return 0;
}

int64_t MemoryConfigWords::fixedFieldValue(const QString &text)
{
    return int64_t(Utils::parseHex(text, nullptr));
}

int64_t MemoryConfigWords::itemValue(const QString &itemKey)
{
    // A key that is not a decimal number, or is above 4294967295, gives 0.
    return int64_t(itemKey.toUInt());
}

QString MemoryConfigWords::initialItem(const MemoryConfigOptionParam &param)
{
    if (param.items.isEmpty())
        return QString();
    // A default that is not among the items is ignored, and the first key in sort order is taken
    // instead; as text, "10" sorts before "2".
    if (!param.defaultItem.isEmpty() && param.items.contains(param.defaultItem))
        return param.defaultItem;
    return param.items.firstKey();
}
