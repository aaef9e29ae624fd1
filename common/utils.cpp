/*
 * Converts between text, bytes, bits and numbers, and supplies file sizes and random identifiers.
 * Encrypt and Uncrypt share one XOR step and undo each other's layers in reverse order; the two
 * hex converters agree on bit order, so a change to one half of a pair needs the same change in
 * the other. The number parsers give 0 on failure, which is also a valid value, so only ok tells
 * the two apart.
 */
#include "utils.h"

#include <QCryptographicHash>
#include <QUuid>

#include <sys/stat.h>

#include <cstdio>

namespace Utils {
namespace {

// XOR of each byte with the key character at the same position (modulo the
// key length). Key characters outside Latin-1 leave their bytes unchanged.
// The step is its own inverse.
QByteArray XOREncryptUncrypt(const QByteArray &data, const QString &key)
{
    QByteArray result(data);
    const int keyLength = key.size();
    if (keyLength == 0)
        return result;
    char *bytes = result.data();
    const QChar *keyChars = key.constData();
    for (int i = 0; i < result.size(); ++i) {
        // The key repeats: with key "ab" the third byte meets 'a' again. A byte 0x54 with 'a'
        // (0x61) becomes 0x35, and 0x35 with 0x61 gives 0x54 back.
        const ushort k = keyChars[i % keyLength].unicode();
        if (k < 256)
            bytes[i] = static_cast<char>(static_cast<uchar>(bytes[i]) ^ static_cast<uchar>(k));
    }
    return result;
}

}  // namespace

QString Encrypt(const QString &text, const QString &key)
{
    // The inner Base64 turns the local 8-bit text into ASCII; the outer one makes the XORed bytes
    // printable again.
    const QByteArray inner = text.toLocal8Bit().toBase64();
    return QString::fromLatin1(XOREncryptUncrypt(inner, key).toBase64());
}

QString Uncrypt(const QString &text, const QString &key)
{
    const QByteArray inner = QByteArray::fromBase64(text.toLocal8Bit());
    const QByteArray clear = QByteArray::fromBase64(XOREncryptUncrypt(inner, key));
    if (clear.isNull())
        return QString();
    const int nul = clear.indexOf('\0');
    return QString::fromLocal8Bit(nul < 0 ? clear : clear.left(nul));
}

QString oneLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return out;
}

QString getMemorySize(uint64_t bytes)
{
    constexpr uint64_t K = 1024;
    constexpr uint64_t M = 1024 * K;
    constexpr uint64_t G = 1024 * M;
    const unsigned long long count = bytes;

    struct Unit {
        uint64_t size;
        const char *name;
    };
    // The unit follows the size and the decimals follow divisibility: 1048576 gives "1 Mbytes" and
    // 1536 gives "1.50 Kbytes". Just below a limit the rounding shows, as 1048575 gives "1024.00
    // Kbytes".
    const Unit unit = bytes < M ? Unit{K, "Kbytes"} : bytes < G ? Unit{M, "Mbytes"} : Unit{G, "Gbytes"};
    if (bytes < K)
        return QString::asprintf("%llu bytes", count);
    if (bytes % unit.size == 0)
        return QString::asprintf("%llu %s", count / unit.size, unit.name);
    return QString::asprintf("%.2f %s", static_cast<double>(count) / static_cast<double>(unit.size), unit.name);
}

// An empty file also gives 0, so the result alone does not tell it from a failure. Type and size
// are both taken from the open stream, so they describe the same file even if the path changes
// meanwhile.
uint64_t getFileSize(const char *path)
{
    if (path == nullptr)
        return 0;
    FILE *file = std::fopen(path, "rb");
    if (file == nullptr)
        return 0;
    // A folder opens fine for reading on Linux but has no meaningful size.
    struct stat info {};
    uint64_t size = 0;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && fseeko(file, 0, SEEK_END) == 0) {
        const off_t end = ftello(file);
        if (end > 0)
            size = static_cast<uint64_t>(end);
    }
    std::fclose(file);
    return size;
}

QString convertBinary2HexStr(const QBitArray &bits)
{
    const int count = bits.size();
    // Rounds up to whole digits: 10 bits need 3 digits, and an empty array gives an empty text.
    const int digits = (count + 3) / 4;
    QString hex(digits, QLatin1Char('0'));
    for (int d = 0; d < digits; ++d) {
        // Digit d (from the right) holds bits 4d .. 4d+3.
        int value = 0;
        // With bits 0, 1 and 9 set in an array of 10, the digits from the right are 3, 0 and 2,
        // hence "203". Positions 10 and 11 lie past the end and count as 0.
        for (int k = 0; k < 4; ++k) {
            const int bit = 4 * d + k;
            if (bit < count && bits.testBit(bit))
                value |= 1 << k;
        }
        hex[digits - 1 - d] = QLatin1Char("0123456789abcdef"[value]);
    }
    return hex;
}

QBitArray converHexStr2Binary(const QString &hex)
{
    const QString digits = hex.startsWith(QLatin1String("0x")) ? hex.mid(2) : hex;
    const int count = 4 * digits.size();
    QBitArray bits(count);
    for (int j = 0; j < digits.size(); ++j) {
        bool ok = false;
        const int value = QString(digits[j]).toInt(&ok, 16);
        // The array starts all zero, so skipping a bad character leaves its four bits at 0 and the
        // other digits in place.
        if (!ok)
            continue;
        // For "1a" the count is 8: digit 1 sets bit 4, digit a sets bits 3 and 1, together 16 + 8
        // + 2 = 26.
        for (int k = 0; k < 4; ++k) {
            // k = 0 is the digit's most significant bit.
            if (value & (8 >> k))
                bits.setBit(count - 1 - (4 * j + k));
        }
    }
    return bits;
}

QString createUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString createUuid432Bit()
{
    const QByteArray text = QUuid::createUuid().toString(QUuid::WithBraces).toLocal8Bit();
    // Eight hex digits are the first 4 of the 16 digest bytes. MD5 only mixes the UUID text here.
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().left(8));
}

uint32_t parseStr2uint(const QString &text, bool *ok)
{
    bool parsed = false;
    // Decimal goes first, so "10" is 10 and not 16, while "1f" fails as decimal and becomes 31.
    uint value = text.toUInt(&parsed, 10);
    if (!parsed)
        value = text.toUInt(&parsed, 16);
    if (ok != nullptr)
        *ok = parsed;
    return parsed ? value : 0;
}

uint64_t parseHex(const QString &text, bool *ok)
{
    // Blanks go before the prefix test, so " 0x1F " gives 31. A lone "0x" leaves no digits and
    // fails. Unlike parseStr2uint, "10" gives 16 here.
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool parsed = false;
    const qulonglong value = digits.toULongLong(&parsed, 16);
    if (ok != nullptr)
        *ok = parsed;
    return parsed ? value : 0;
}

}  // namespace Utils
