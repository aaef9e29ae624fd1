/*
 * Turns the groups of words to program into an ordered list of write commands, decodes the blocks
 * read back from the device and compares the two. Drawn random values are put back into the
 * caller's map while the commands are built, so the list must be built before the comparison.
 * Reading and comparing share one lock rule, in which bit n of the lock word covers the n-th run
 * of kWordsPerRead words, and both need the same lock word and secrecy test. The remaining
 * functions check text from messages and dialogs and turn it into words, masks or tool tips. No
 * state is kept here: the maps belong to the caller, and failures come back as text or log lines.
 */
#include "otptabmodel.h"

#include "utils.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

// The tab shows these lines, so they are translated among its own texts.
namespace DevelopViews {
namespace OtpModel {

namespace {

// Pads to eight lower-case digits without a prefix: 0x1A gives "0000001a".
QString hex8(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

bool parseDecimal(const QString &text, uint32_t *value)
{
    return OtpFiles::parseDecimalWord(text, value);
}

}  // namespace

// A group of one plain zero word is a request to delete the group at that start. A random word is
// exempt, as its value may still be 0 before the draw, and a longer group of zeros is stored like
// any other. Storing replaces the whole group at that start; overlap with other groups is not
// checked here.
EMergeResult mergeGroup(OtpWriteMap &map, uint32_t start, const QVector<OTPWordModel> &words)
{
    if (words.size() == 1 && words.first().value == 0 && !words.first().isRandom) {
        return map.remove(start) > 0 ? EMergeResult::Removed : EMergeResult::Unchanged;
    }
    map.insert(start, words);
    return EMergeResult::Stored;
}

// Start 0 is held back and appended last, so no other group is programmed after it. A non-empty
// order must name each other group to be programmed: unlisted ones are left out, while repeated
// starts and starts no longer in the map are dropped. With groups at 0, 8 and 16 and the order 16,
// 0, 16, the result is 16, 0.
QVector<uint32_t> programmingOrder(const OtpWriteMap &map, const QVector<uint32_t> &order)
{
    QVector<uint32_t> starts;
    if (order.isEmpty()) {
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.key() != 0) {
                starts.append(it.key());
            }
        }
    } else {
        for (uint32_t start : order) {
            if (start != 0 && map.contains(start) && !starts.contains(start)) {
                starts.append(start);
            }
        }
    }
    if (map.contains(0)) {
        starts.append(0);
    }
    return starts;
}

// Makes one write command per word, so a group of three words at 16 gives the addresses 16, 17 and
// 18. The map is not const because the value drawn for a random word is stored in it; without that
// the later comparison would have nothing to check against.
QList<DownloadCommand> buildCommandList(OtpWriteMap &map, const QVector<uint32_t> &order, const QString &memoryId,
                                        const RandomDraw &draw, OtpLogLines *lines)
{
    QList<DownloadCommand> list;
    const QVector<uint32_t> starts = programmingOrder(map, order);
    for (uint32_t start : starts) {
        // This is a copy, so storing drawn values in the map below does not disturb the walk over
        // the group.
        const QVector<OTPWordModel> words = map.value(start);
        for (int position = 0; position < words.size(); ++position) {
            const uint32_t index = start + uint32_t(position);
            QString word = OtpFiles::formatWord(words.at(position).value);
            if (words.at(position).isRandom) {
                const QString drawn = draw();
                uint32_t value = 0;
                OtpFiles::parseHexWord(drawn, &value);
                // The drawn text is parsed and formatted again so that the command carries the
                // very number stored in the map.
                word = OtpFiles::formatWord(value);
                // The value goes to the first group holding the index, which
                // the compare reads back.
                for (auto it = map.begin(); it != map.end(); ++it) {
                    // The first test keeps the unsigned subtraction from wrapping when the group
                    // starts after the index.
                    if (index >= it.key() && index - it.key() < uint32_t(it.value().size())) {
                        OTPWordModel &target = it.value()[int(index - it.key())];
                        if (target.isRandom) {
                            target.value = value;
                        } else {
                            qWarning() << "Address word is not random! Address:" << index;
                        }
                        break;
                    }
                }
                lines->append({QCoreApplication::translate("DevelopViews::OTPTab", "Word %1 is random to %2").arg(index).arg(word), LogInfo});
            }
            list.append(DownloadCommand(CmdWriteMemory, {{DownloadParamKey::memoryId, memoryId},
                                                         {DownloadParamKey::address, OtpFiles::formatWord(index)},
                                                         {DownloadParamKey::word, word}}));
        }
    }
    return list;
}

// The end address is inclusive, so 0 to 255 must report a size of 256. A negative fuseWordCount
// means there is no fuse map to compare with and skips the last check. An empty text means the
// attributes agree.
QString checkMemoryAttributes(uint32_t startAddress, uint32_t endAddress, uint32_t memorySize, int fuseWordCount)
{
    if (uint32_t(endAddress + 1 - startAddress) != memorySize) {
        return QCoreApplication::translate("DevelopViews::OTPTab", "MemorySize is not match with the address!");
    }
    if (memorySize > kMaxOtpWords) {
        return QCoreApplication::translate("DevelopViews::OTPTab", "MemorySize is too large! Words: %1, at most %2").arg(memorySize).arg(kMaxOtpWords);
    }
    if (fuseWordCount >= 0 && uint32_t(fuseWordCount) != memorySize) {
        return QCoreApplication::translate("DevelopViews::OTPTab", "MemorySize is not match with the soc info!");
    }
    return QString();
}

bool isGroupLocked(uint32_t lockWord, uint32_t start)
{
    const uint32_t bit = start / kWordsPerRead;
    // Shifting a 32-bit value by 32 or more is undefined, so groups beyond the 32nd have no lock
    // bit here and count as unlocked.
    return bit < 32 && (lockWord >> bit) & 1u;
}

// Skips a group only when it is both locked and secret; a locked group that is not secret is still
// read, and so is a secret one that is not locked. The group's first word decides for the whole
// group. The result is size when nothing is left to read, which ends the read. The skipped list is
// optional and may be null.
uint32_t nextReadGroup(uint32_t from, uint32_t size, uint32_t lockWord, const SecretTest &isSecret,
                       QVector<uint32_t> *skipped)
{
    uint32_t next = from;
    while (next < size && isGroupLocked(lockWord, next) && isSecret(next)) {
        if (skipped) {
            skipped->append(next);
        }
        next += kWordsPerRead;
    }
    return next < size ? next : size;
}

// Stores one block at its position relative to startAddress. The list must already have its full
// size, as it is not grown here, and a refused block leaves it unchanged.
bool storeReadBlock(ReadWords &words, uint32_t startAddress, uint32_t address, const QVector<uint8_t> &data,
                    QString *error)
{
    if (data.size() != int(kWordsPerRead * 4)) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "The length of obtained data is not match with the word length!");
        return false;
    }
    const uint64_t first = uint64_t(address) - startAddress;
    // The address test is needed beside the range test: one word below startAddress makes first
    // wrap to the largest 64-bit value, and adding kWordsPerRead would wrap it back to a small
    // number that passes.
    if (address < startAddress || first + kWordsPerRead > uint64_t(words.size())) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "Read data is out of the OTP range! Address: %1").arg(address);
        return false;
    }
    for (uint32_t k = 0; k < kWordsPerRead; ++k) {
        const int at = int(4 * k);
        // The bytes arrive lowest first: 78 56 34 12 becomes 0x12345678. Each byte is widened to
        // 32 unsigned bits before the shift, so the top byte cannot overflow a signed int.
        words[int(first + k)] = uint32_t(data.at(at)) | uint32_t(data.at(at + 1)) << 8 |
                                uint32_t(data.at(at + 2)) << 16 | uint32_t(data.at(at + 3)) << 24;
    }
    return true;
}

// Bit 31 comes first and bit 0 last, the reverse of firstWordLogLine. The tool tip uses this for
// its binary line too.
QString lockWordBits(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 32, 2, QLatin1Char('0'));
}

// Bit 0 comes first, in groups of four, so 5 starts with "1010 0000".
QString firstWordLogLine(uint32_t value)
{
    QString line = QStringLiteral("OTP first word[0-31]: ");
    for (int bit = 0; bit < 32; ++bit) {
        line += (value >> bit) & 1u ? QLatin1Char('1') : QLatin1Char('0');
        if (bit % 4 == 3) {
            line += QLatin1Char(' ');
        }
    }
    return line;
}

// Checks every word of the map and logs each mismatch instead of stopping at the first, then adds
// one line with the overall result. Words at addresses outside the read range count as failures.
bool compareReadWithWrite(const OtpWriteMap &map, const ReadWords &words, uint32_t startAddress,
                          uint32_t lockWord, const SecretTest &isSecret, OtpLogLines *lines)
{
    bool ok = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        for (int position = 0; position < it.value().size(); ++position) {
            const uint32_t index = it.key() + uint32_t(position);
            const uint64_t at = uint64_t(index) - startAddress;
            if (index < startAddress || at >= uint64_t(words.size())) {
                lines->append({QCoreApplication::translate("DevelopViews::OTPTab", "Check word value failed! Address is not exist! Address: %1").arg(index), LogError});
                ok = false;
                continue;
            }
            const std::optional<uint32_t> read = words.at(int(at));
            if (!read) {
                // A word without a value is a failure unless nextReadGroup would have skipped its
                // group. The index is rounded down to the group's first word, because the lock bit
                // and the secrecy test go by group.
                const uint32_t group = index - index % kWordsPerRead;
                if (isGroupLocked(lockWord, group) && isSecret(group)) {
                    continue;  // a locked secret group is never read back
                }
                lines->append({QCoreApplication::translate("DevelopViews::OTPTab", "Check word value failed! Word was not read! Address: %1").arg(index), LogError});
                ok = false;
                continue;
            }
            const uint32_t written = it.value().at(position).value;
            // Programming can only add bits, and some may have been set earlier, so extra bits in
            // the read value are accepted. Writing 0x5 and reading 0x7 passes; reading 0x4 fails
            // because bit 0 is missing.
            if ((written & *read) != written) {
                lines->append({QCoreApplication::translate("DevelopViews::OTPTab", "Check word value failed! Address: %1 Read value: %2 Write value: %3")
                                   .arg(index)
                                   .arg(OtpFiles::formatWord(*read), OtpFiles::formatWord(written)),
                               LogError});
                ok = false;
            }
        }
    }
    lines->append({QCoreApplication::translate("DevelopViews::OTPTab", "Check word value finished! Result: ") + (ok ? QStringLiteral("Success") : QStringLiteral("Failure")),
                   ok ? LogInfo : LogError});
    return ok;
}

// Expects a decimal start, a semicolon and comma-separated hexadecimal words, such as
// "16;0x00000001,0x000000ff" for words 16 and 17. A wordCount above 0 demands exactly that many
// words; otherwise the number is free. The words are handed out only on success, but start may
// already be set when a later check fails.
bool parseWordsPayload(const QString &payload, int wordCount, uint32_t *start, QVector<OTPWordModel> *words,
                       QString *error)
{
    const QStringList parts = payload.split(QLatin1Char(';'));
    if (parts.size() != 2) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "OTP words message is not 'start;words': %1").arg(payload);
        return false;
    }
    if (!parseDecimal(parts.at(0), start)) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "OTP words message start is not a decimal number: %1").arg(payload);
        return false;
    }
    // Splitting an empty text still yields one empty piece, so this case is caught here to give it
    // a message of its own.
    if (parts.at(1).trimmed().isEmpty()) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "OTP words message has no words: %1").arg(payload);
        return false;
    }
    const QStringList pieces = parts.at(1).split(QLatin1Char(','));
    if (wordCount > 0 && pieces.size() != wordCount) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "OTP words message must hold %1 words: %2").arg(wordCount).arg(payload);
        return false;
    }
    QVector<OTPWordModel> parsed;
    for (const QString &piece : pieces) {
        OTPWordModel word;
        if (!OtpFiles::parseHexWord(piece, &word.value)) {
            *error = QCoreApplication::translate("DevelopViews::OTPTab", "OTP words message word is not hexadecimal: '%1' in %2").arg(piece, payload);
            return false;
        }
        parsed.append(word);
    }
    *words = parsed;
    return true;
}

// Expects four comma-separated parts: an on/off number, a word index, a bit number and a fourth
// part that is not looked at. "1,5,3,0" gives set, word 5 and mask 0x8. Another number of parts is
// ignored without an error text, while bad numbers are refused with one. Use the outputs only
// after Ok, since word can be written before a refusal.
EPayloadResult parseEnablePayload(const QString &payload, bool *set, uint32_t *word, uint32_t *mask,
                                  QString *error)
{
    const QStringList parts = payload.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return EPayloadResult::Ignored;
    }
    uint32_t enable = 0;
    uint32_t bit = 0;
    if (!parseDecimal(parts.at(0), &enable) || !parseDecimal(parts.at(1), word) || !parseDecimal(parts.at(2), &bit)) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "EXIP enable message is not decimal: %1").arg(payload);
        return EPayloadResult::Refused;
    }
    if (bit > 31) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "EXIP enable bit is outside 0..31: %1").arg(payload);
        return EPayloadResult::Refused;
    }
    *set = enable != 0;
    *mask = 1u << bit;
    return EPayloadResult::Ok;
}

// Turns a run of words, given as start and count, into the lock bits of the groups it covers. A
// message without exactly three parts is ignored, and set and mask are written only on Ok.
EPayloadResult parseLockPayload(const QString &payload, bool *set, uint32_t *mask, QString *error)
{
    const QStringList parts = payload.split(QLatin1Char(','));
    if (parts.size() != 3) {
        return EPayloadResult::Ignored;
    }
    uint32_t lock = 0;
    uint32_t start = 0;
    uint32_t count = 0;
    if (!parseDecimal(parts.at(0), &lock) || !parseDecimal(parts.at(1), &start) || !parseDecimal(parts.at(2), &count)) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "EXIP lock message is not decimal: %1").arg(payload);
        return EPayloadResult::Refused;
    }
    // With a count of 0 the formula below would put last one before first, and for start 0 that
    // wraps to a huge number.
    if (count == 0) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "EXIP lock message names no word: %1").arg(payload);
        return EPayloadResult::Refused;
    }
    const uint64_t first = start / kWordsPerRead;
    // The count is rounded up to whole groups, in 64 bits so that a large count cannot overflow. A
    // start of kWordsPerRead with kWordsPerRead + 1 words gives first 1 and last 2, so the mask is
    // 0x6.
    const uint64_t last = first + (uint64_t(count) + kWordsPerRead - 1) / kWordsPerRead - 1;
    if (last > 31) {
        *error = QCoreApplication::translate("DevelopViews::OTPTab", "EXIP lock bit is outside 0..31: %1").arg(payload);
        return EPayloadResult::Refused;
    }
    uint32_t bits = 0;
    for (uint64_t bit = first; bit <= last; ++bit) {
        bits |= 1u << bit;
    }
    *set = lock != 0;
    *mask = bits;
    return EPayloadResult::Ok;
}

// Returns the group as it should become and leaves the map alone, so storing it is up to the
// caller. Only the first word changes; the rest of the group is kept. A lone word 0x2 cleared with
// mask 0x2 becomes 0, which mergeGroup then treats as a removal.
std::optional<QVector<OTPWordModel>> applyMask(const OtpWriteMap &map, uint32_t start, uint32_t mask, bool set)
{
    auto it = map.constFind(start);
    if (it != map.cend() && !it.value().isEmpty()) {
        QVector<OTPWordModel> group = it.value();
        group[0].value = set ? group[0].value | mask : group[0].value & ~mask;
        // The word now has a definite value, and leaving it random would let a later draw
        // overwrite the bits just set.
        group[0].isRandom = false;
        return group;
    }
    // Clearing bits in a group that does not exist has nothing to change, so no group is made up
    // for it.
    if (!set) {
        return std::nullopt;
    }
    OTPWordModel word;
    word.value = mask;
    return QVector<OTPWordModel>{word};
}

// Builds word images from fields, starting at 0, so bits that no field covers stay 0. A field may
// list several offsets and its value is repeated at each: value 2, width 2 and offsets "0,4" give
// 0x22. The result is handed over only when every field fits.
bool composeTemplateWords(const QList<TemplateField> &fields, QMap<uint32_t, uint32_t> *words, QString *error)
{
    QMap<uint32_t, uint32_t> images;
    for (const TemplateField &field : fields) {
        uint32_t image = images.value(field.wordIndex, 0);
        for (const QString &piece : field.offsets.split(QLatin1Char(','))) {
            uint32_t offset = 0;
            // The sum is taken in 64 bits so that a huge offset cannot wrap past the limit; this
            // also keeps the shifts below within 32 bits.
            if (!parseDecimal(piece, &offset) || field.width == 0 || uint64_t(offset) + field.width > 32) {
                *error = QCoreApplication::translate("DevelopViews::OTPTab", "Field does not fit in a 32-bit word! key: %1 offset: %2 bit width: %3")
                             .arg(field.name, field.offsets)
                             .arg(field.width);
                return false;
            }
            for (uint32_t k = 0; k < field.width; ++k) {
                const uint32_t bit = 1u << (offset + k);
                // Zero bits are cleared explicitly, so where fields overlap the later one wins
                // with its zeros as well as its ones.
                image = (field.value >> k) & 1u ? image | bit : image & ~bit;
            }
        }
        images.insert(field.wordIndex, image);
    }
    *words = images;
    return true;
}

// Checks the texts typed for a custom group in turn and stops at the first problem, which is
// returned with a dialog title. The existing groups are only read, so the caller has to store an
// accepted group.
CustomWordsResult parseCustomWords(const QString &startText, const QString &countText, const QString &listText,
                                   const OtpWriteMap &existing)
{
    CustomWordsResult result;
    result.title = QCoreApplication::translate("DevelopViews::OTPTab", "Warning");
    if (startText.isEmpty()) {
        result.error = QCoreApplication::translate("DevelopViews::OTPTab", "Start address is empty!");
        return result;
    }
    if (countText.isEmpty()) {
        result.error = QCoreApplication::translate("DevelopViews::OTPTab", "Word count is empty!");
        return result;
    }
    bool ok = false;
    result.start = Utils::parseStr2uint(startText, &ok);
    if (!ok) {
        result.error = QCoreApplication::translate("DevelopViews::OTPTab", "Start address format error! Please input decimal or hexadecimal number");
        return result;
    }
    uint32_t count = 0;
    const QStringList pieces = listText.split(QLatin1Char(','));
    // An empty list needs its own test because it splits into one empty piece and would match a
    // count of 1. As a split gives at least one piece, a count of 0 is refused here too, which the
    // subtraction for last below relies on.
    if (!parseDecimal(countText, &count) || listText.isEmpty() || uint32_t(pieces.size()) != count) {
        result.error = QCoreApplication::translate("DevelopViews::OTPTab", "Word count is not match with the input words!");
        return result;
    }
    // Each word must be 0x and exactly eight digits with no space around it, so a list written
    // with a space after the comma is refused.
    static const QRegularExpression wordPattern(QStringLiteral("^0x[0-9a-fA-F]{8}$"));
    for (const QString &piece : pieces) {
        if (!wordPattern.match(piece).hasMatch()) {
            result.error = QCoreApplication::translate("DevelopViews::OTPTab", "Word number format is error! Word: ") + piece;
            return result;
        }
        OTPWordModel word;
        OtpFiles::parseHexWord(piece, &word.value);
        result.words.append(word);
    }
    const uint64_t last = uint64_t(result.start) + count - 1;
    for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
        const uint64_t groupLast = uint64_t(it.key()) + uint64_t(it.value().size()) - 1;
        // A group with the same start is the one being replaced, so it is no conflict. An empty
        // group covers no word, and its groupLast is not meaningful.
        if (it.value().isEmpty() || result.start == it.key()) {
            continue;
        }
        // Both ranges are inclusive and held in 64 bits, so they cannot wrap near the top. Four
        // new words at 10 cover 10 to 13: a group at 12 is refused, one at 14 is accepted.
        if (result.start <= groupLast && last >= it.key()) {
            result.title = QCoreApplication::translate("DevelopViews::OTPTab", "Error");
            result.error = QCoreApplication::translate("DevelopViews::OTPTab", "The range is duplicated with start address: %1").arg(it.key());
            result.words.clear();
            return result;
        }
    }
    result.ok = true;
    return result;
}

// Shows a field's bits with the highest first, taken at the first offset when several are listed.
// Value 0x2C with offset 2 and width 3 gives "011". Positions above bit 31 are shown as 0 instead
// of being shifted out of range.
QString fieldBits(uint32_t value, const FuseWordFieldInfo &field)
{
    uint32_t offset = 0;
    parseDecimal(field.offset.section(QLatin1Char(','), 0, 0), &offset);
    QString bits;
    // The test comes before the decrement, so the unsigned counter runs from width - 1 down to 0
    // and a width of 0 gives no digits.
    for (uint32_t k = field.width; k-- > 0;) {
        const uint64_t bit = uint64_t(offset) + k;
        bits += bit < 32 && (value >> bit) & 1u ? QLatin1Char('1') : QLatin1Char('0');
    }
    return bits;
}

// Without a value the hexadecimal, binary and field texts become "--", while names, offsets and
// widths are still listed. The field table is added only when the word has fields.
QString readTableItemTooltip(int index, std::optional<uint32_t> value, const QList<FuseWordFieldInfo> &fields)
{
    QString hexText = QStringLiteral("--");
    QString groupedBits = QStringLiteral("--");
    if (value) {
        hexText = hex8(*value);
        const QString bits = lockWordBits(*value);
        groupedBits.clear();
        for (int i = 0; i < bits.size(); i += 4) {
            groupedBits += QLatin1Char(' ') + bits.mid(i, 4);
        }
    }
    // The names are the OTP tab's texts, so the tip reads in the window's language.
    QString tip = QStringLiteral("<div>%4 <font color=\"#ffffff\">%1</font></div>"
                                 "<div>%5 <font color=\"#ffffff\">0x%2</font></div>"
                                 "<div style='white-space:pre'>%6 <font color=\"#ffffff\">%3</font></div>")
                      .arg(QString::number(index), hexText, groupedBits, OtpText::tr("Word Index:"),
                           OtpText::tr("Hex:"), OtpText::tr("Binary:"));
    const QString style = QStringLiteral("style='text-align:left; padding-right:10px;'");
    QString rows;
    for (const FuseWordFieldInfo &field : fields) {
        const QString valueText = value ? QStringLiteral("(%1)").arg(fieldBits(*value, field)) : QStringLiteral("--");
        // The texts are filled in by one arg call, so a percent sign in a field name is not taken
        // for a placeholder, as could happen with chained calls.
        rows += QStringLiteral("<tr><td %5>%1</td><td %5>%2</td><td %5>%3</td><td %5>%4</td></tr>\n")
                    .arg(field.name, field.offset, QString::number(field.width), valueText, style);
    }
    if (!rows.isEmpty()) {
        tip += QStringLiteral("<table style='white-space:pre;color:white;'><tr><th %2>%3</th><th %2>%4</th>"
                              "<th %2>%5</th><th %2>%6</th></tr>%1</table>")
                   .arg(rows, style, OtpText::tr("Field"), OtpText::tr("Offset"), OtpText::tr("Width"),
                        OtpText::tr("Value"));
    }
    return tip;
}

}  // namespace OtpModel
}  // namespace DevelopViews
