/*
 * Checks the EXIP encryption input and turns it into descriptor keys. check tests the KEK and the
 * base address, runs checkRegion on the ticked rows, then compares the accepted intervals in
 * pairs; its empty result means accepted. descriptor repeats none of these tests, so check has to
 * pass first. The remaining methods supply example texts, random digits and SoC option values.
 */
#include "exipsettings.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace ImageEditor {

namespace {

bool isHexDigits(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9a-fA-F]*$"));
    return digits.match(text).hasMatch();
}

}  // namespace

bool ExipSettings::readHex(const QString &text, quint64 *value)
{
    static const QRegularExpression hex(QStringLiteral("^0x[0-9a-fA-F]+$"));
    // The pattern insists on the "0x" prefix, so a plain "400" is refused rather than read in a
    // guessed base.
    if (!hex.match(text).hasMatch())
        return false;
    bool ok = false;
    const quint64 number = text.mid(2).toULongLong(&ok, 16);
    // value is written only on success, so the caller's number survives a text that passes 64
    // bits; null asks for the test alone.
    if (ok && value != nullptr)
        *value = number;
    return ok;
}

quint64 ExipSettings::minimumStart(quint64 base)
{
    return base + kMinimumStartDistance;
}

QString ExipSettings::startExample(const QString &baseText)
{
    quint64 base = 0;
    if (!readHex(baseText, &base))
        base = 0;
    // A base of 0x80000000 gives "example:0x80003000"; an unreadable base counts as 0 and gives
    // "example:0x00003000".
    return QStringLiteral("example:0x%1").arg(base + 0x3000, 8, 16, QLatin1Char('0'));
}

QString ExipSettings::randomHexString(int length)
{
    static const QString alphabet = QStringLiteral("0123456789abcdef");
    QString text;
    text.reserve(length);
    // Digits come from the operating system's random source. The bound is exclusive, 16 here, so
    // the index runs from 0 to 15 and stays within the alphabet.
    for (int i = 0; i < length; ++i)
        text += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return text;
}

QList<QPair<QString, QString>> ExipSettings::kekWords(const CommonSocInfo &soc)
{
    QList<QPair<QString, QString>> words;
    for (const OtherOptionItem &option : soc.otherOptions) {
        if (option.name != QLatin1String("exipKek"))
            continue;
        // The pair is swapped on purpose of order: the item's second part comes first in the
        // result.
        for (const auto &item : option.items)
            words << qMakePair(item.second, item.first);
        break;
    }
    return words;
}

QString ExipSettings::enableLocation(const CommonSocInfo &soc)
{
    for (const OtherOptionItem &option : soc.otherOptions) {
        if (option.name == QLatin1String("exipEnable"))
            return option.value;
    }
    return QString();
}

QString ExipSettings::checkRegion(int row, const ExipRegionInput &region, quint64 minimum, quint64 *start,
                                  quint64 *end)
{
    const QString prefix = tr("In region ") + QString::number(row);
    if (region.start.isEmpty() || region.length.isEmpty())
        return prefix + tr(", the parameters are not complete");
    // start is filled in here, before the later tests, so the caller may use it only when the
    // returned text is empty.
    if (!readHex(region.start, start))
        return prefix + tr(", the region start address must be a hexadecimal number such as 0x80003000");
    if (*start < minimum)
        return prefix + tr(", the region start address must greater than 0x") + QString::number(minimum, 16);
    if (*start % kAlignment != 0)
        return prefix + tr(", the region start address must be aligned to 1KB");
    quint64 length = 0;
    if (!readHex(region.length, &length))
        return prefix + tr(", the region size must be a hexadecimal number such as 0x400");
    if (length % kAlignment != 0)
        return prefix + tr(", the region size must be aligned to 1KB");
    // The builder cannot place an empty region; it would fail the whole
    // descriptor without saying which row.
    if (length == 0)
        return prefix + tr(", the region size can not be 0");
    // Testing start first keeps the subtraction from wrapping, and subtracting avoids a sum that
    // could overflow. A start of 0xFFFFFC00 leaves 0x400 bytes: that length is accepted, 0x800 is
    // refused.
    if (*start >= kAddressSpace || length > kAddressSpace - *start)
        return prefix + tr(", the region passes the end of the 4 GiB address space");
    *end = *start + length;

    // isHexDigits accepts an empty text, so a region with neither key nor nonce passes; the size
    // tests below apply only to filled fields.
    if (!isHexDigits(region.key) || !isHexDigits(region.nonce))
        return prefix + tr(", please input 16 byte hexadecimal AES key");
    if (!region.key.isEmpty() && region.key.size() != kKeyDigits)
        return prefix + tr(", please input 16 byte hexadecimal AES key");
    if (!region.key.isEmpty() && !region.nonce.isEmpty() && region.nonce.size() != kNonceDigits)
        return prefix + tr(", please input 8 byte hexadecimal nonce value");
    // A key without a nonce is accepted, but not the reverse, since descriptor writes the nonce
    // only after a key.
    if (region.key.isEmpty() && !region.nonce.isEmpty())
        return prefix + tr(", AES key can not be empty because nonce value is not empty");
    return QString();
}

QString ExipSettings::check(const ExipInput &input)
{
    if (input.kek.isEmpty())
        return tr("Please input the EXIP KEK if you want to encrypt the image!");
    if (input.kek.size() != kKeyDigits || !isHexDigits(input.kek))
        return tr("Please input 16 byte hexadecimal encryption key!");
    quint64 base = 0;
    // An empty base would reach the builder as "mem_base_addr": "", which it
    // refuses without naming the cause.
    if (!readHex(input.baseText, &base) || base >= kAddressSpace)
        return tr("The SoC has no flash base address, so the image can not be encrypted!");
    const quint64 minimum = minimumStart(base);

    QList<QPair<quint64, quint64>> intervals;
    // Unticked rows are skipped, so positions in intervals differ from row numbers. With rows 0
    // and 2 ticked, interval 1 belongs to row 2, and the overlap message needs that number.
    QList<int> rows;
    for (int row = 0; row < input.regions.size() && row < kRegionCount; ++row) {
        const ExipRegionInput &region = input.regions.at(row);
        if (!region.checked)
            continue;
        quint64 start = 0;
        quint64 end = 0;
        const QString fault = checkRegion(row, region, minimum, &start, &end);
        if (!fault.isEmpty())
            return fault;
        intervals << qMakePair(start, end);
        rows << row;
    }
    for (int i = 0; i < intervals.size(); ++i) {
        for (int j = i + 1; j < intervals.size(); ++j) {
            // The end is exclusive, so regions that merely touch are accepted: one ending at
            // 0x80003400 and one starting there do not overlap.
            if (intervals.at(j).first < intervals.at(i).second && intervals.at(i).first < intervals.at(j).second)
                return tr("Region ") + QString::number(rows.at(i)) + tr(" and region ") +
                       QString::number(rows.at(j)) + tr(" overlap with each other.");
        }
    }
    if (rows.isEmpty())
        return tr("Please select at least one region if you want to encrypt the image!");
    return QString();
}

QJsonObject ExipSettings::descriptor(QJsonObject existing, const ExipInput &input)
{
    QJsonArray regions;
    for (int row = 0; row < input.regions.size() && row < kRegionCount; ++row) {
        const ExipRegionInput &region = input.regions.at(row);
        if (!region.checked)
            continue;
        // The entry's values are told apart by position: start, length, key, nonce. Optional ones
        // are therefore left off the end, not written as empty texts.
        QJsonArray entry{region.start, region.length};
        if (!region.key.isEmpty()) {
            entry << region.key;
            if (!region.nonce.isEmpty())
                entry << region.nonce;
        }
        regions << entry;
    }
    // existing is the function's own copy; these three keys are replaced and its other keys are
    // passed on unchanged.
    existing.insert(QStringLiteral("kek"), input.kek);
    existing.insert(QStringLiteral("mem_base_addr"), input.baseText);
    existing.insert(QStringLiteral("regions"), regions);
    return existing;
}

}  // namespace ImageEditor
