/*
 * Checks the static helpers of Utils, mostly with tables that pair an input with its exact result.
 * The text scrambler is pinned both by fixed encodings and by round trips, so a change made to
 * both directions at once is still noticed. The bit conversions compare against arrays built by
 * bitsOf, and the generated identifiers are checked for their form and for repeats. The number
 * parsers are checked for their value and their success flag together. No test depends on another,
 * so they can run in any order.
 */
#include "scramblekeys.h"
#include "utils.h"

#include <QBitArray>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- scrambler

struct KnownScramble {
    const char *clear;  // UTF-8
    // A QString and not a byte string, because some cases need key characters that do not fit into
    // one byte.
    QString key;
    const char *scrambled;
};

// Encodings worked out independently of this code (Base64, XOR, Base64). Stored
// logs and setting files depend on them staying byte-identical.
TEST(UtilsScrambler, ProducesKnownEncodings)
{
    // For the key U+00E9, "abc" first becomes the Base64 text "YWJj"; each of its bytes is XORed
    // with 0xe9, so 'Y' (0x59) turns into 0xb0, and the result is encoded as Base64 again. The
    // literal before "e" is split because the compiler would otherwise read that letter as a
    // further digit of the hex escape.
    const KnownScramble cases[] = {
        {"abc", QString::fromLatin1(ScrambleKeys::kProgrammingToolLog), "KQ9+BA=="},
        {"[Debug] abc", QString::fromLatin1(ScrambleKeys::kProgrammingToolLog), "J2hmAgsZN1cHOw4xPCA+Yg=="},
        {"<Config/>", QString::fromLatin1(ScrambleKeys::kSettingFile), "MhQrQTYALTsdIwpS"},
        {"Gr\xc3\xbc\xc3\x9f" "e", QString::fromLatin1(ScrambleKeys::kImageEditorLog), "BEd/KTM0dzQ7GVln"},
        // A Latin-1 key character above 0x7f still takes part.
        {"abc", QString(QChar(0xe9)), "sL6jgw=="},
        // Key characters at or above U+0100 leave the inner Base64 unchanged.
        {"abc", QString(QChar(0x4e2d)), "WVdKag=="},
        {"", QString::fromLatin1(ScrambleKeys::kProgrammingToolLog), ""},
    };
    for (const KnownScramble &c : cases) {
        const QString clear = QString::fromUtf8(c.clear);
        EXPECT_EQ(Utils::Encrypt(clear, c.key), QLatin1String(c.scrambled)) << c.clear;
        EXPECT_EQ(Utils::Uncrypt(QLatin1String(c.scrambled), c.key), clear) << c.scrambled;
    }
}

TEST(UtilsScrambler, RoundTripsAnyTextWithoutNul)
{
    // The keys include one of a single character and one that mixes characters above U+00FF, which
    // do not change the text, with ordinary ones.
    const QString keys[] = {QString::fromLatin1(ScrambleKeys::kProgrammingToolLog),
                            QString::fromLatin1(ScrambleKeys::kSettingFile), QStringLiteral("k"),
                            QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87key")};
    // The texts cover line ends, characters of two, three and four UTF-8 bytes, and a length at
    // which a short key has to repeat many times. None contains a NUL, since decoding stops there.
    const QString texts[] = {
        QStringLiteral("a"),
        QStringLiteral("line one\nline two\r\n"),
        QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87 \xc3\xa9\xc3\xa0 \xf0\x9f\x98\x80"),
        QString(5000, QLatin1Char('x')) + QStringLiteral("<?xml version=\"1.0\"?>"),
    };
    const QRegularExpression base64Only(QStringLiteral("^[A-Za-z0-9+/=]*$"));
    for (const QString &key : keys) {
        for (const QString &text : texts) {
            const QString scrambled = Utils::Encrypt(text, key);
            EXPECT_TRUE(base64Only.match(scrambled).hasMatch()) << scrambled.toStdString();
            EXPECT_NE(scrambled, text);
            EXPECT_EQ(Utils::Uncrypt(scrambled, key), text);
        }
    }
}

TEST(UtilsScrambler, WrongKeyGivesOtherTextNotTheClearText)
{
    // Decoding with the wrong key still returns a text, so a caller has to judge the content
    // itself.
    const QString scrambled = Utils::Encrypt(QStringLiteral("<SettingConfig/>"), QString::fromLatin1(ScrambleKeys::kSettingFile));
    EXPECT_NE(Utils::Uncrypt(scrambled, QString::fromLatin1(ScrambleKeys::kProgrammingToolLog)),
              QStringLiteral("<SettingConfig/>"));
}

TEST(UtilsScrambler, UncryptStopsAtNulAndSkipsForeignCharacters)
{
    const QString key = QStringLiteral("key");
    EXPECT_EQ(Utils::Uncrypt(Utils::Encrypt(QStringLiteral("abc"), key) + QStringLiteral("\n"), key), QStringLiteral("abc"));
    // "ab\0cd" scrambled by hand: the clear text ends at the NUL byte.
    const QByteArray inner = QByteArray("ab\0cd", 5).toBase64();
    // Repeats the XOR step by hand. The five bytes become eight Base64 characters, so the
    // three-character key is used as k, e, y, k, e, y, k, e. The explicit length 5 above keeps the
    // bytes after the NUL in the input.
    QByteArray xored = inner;
    for (int i = 0; i < xored.size(); ++i)
        xored[i] = static_cast<char>(xored[i] ^ key.at(i % key.size()).unicode());
    EXPECT_EQ(Utils::Uncrypt(QString::fromLatin1(xored.toBase64()), key), QStringLiteral("ab"));
    EXPECT_EQ(Utils::Uncrypt(QString(), key), QString());
}

TEST(UtilsScrambler, EmptyKeyDoesNotCrash)
{
    // Taking the key index modulo a length of zero would be a division by zero, so an empty key
    // needs separate handling, and the text must still survive the round trip.
    EXPECT_EQ(Utils::Uncrypt(Utils::Encrypt(QStringLiteral("abc"), QString()), QString()), QStringLiteral("abc"));
}

// ---------------------------------------------------------------- sizes

TEST(UtilsMemorySize, FormatsWithUnits)
{
    // Whole multiples of a unit are shown without decimals, others with two. The unit is chosen
    // before rounding, so 1048575 bytes, just under 1024 Kbytes, read "1024.00 Kbytes" and not "1
    // Mbytes". Gbytes is the largest unit: the maximum value is about 2^64 / 2^30 = 2^34 of them.
    const struct {
        uint64_t bytes;
        const char *text;
    } cases[] = {
        {0, "0 bytes"},
        {1023, "1023 bytes"},
        {1024, "1 Kbytes"},
        {1536, "1.50 Kbytes"},
        {1048575, "1024.00 Kbytes"},
        {1048576, "1 Mbytes"},
        {3 * 1048576 + 104858, "3.10 Mbytes"},
        {1073741824, "1 Gbytes"},
        {1610612736, "1.50 Gbytes"},
        {1024ULL * 1073741824ULL, "1024 Gbytes"},
        {UINT64_MAX, "17179869184.00 Gbytes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Utils::getMemorySize(c.bytes), QLatin1String(c.text)) << c.bytes;
}

TEST(UtilsFileSize, SizeOfFilesAndZeroOtherwise)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath(QStringLiteral("empty.bin"));
    const QString data = dir.filePath(QStringLiteral("data.bin"));
    for (const auto &[path, size] : {std::pair{empty, 0}, std::pair{data, 70001}}) {
        // The file object goes out of scope at the end of each round, which closes it and writes
        // out buffered bytes before the sizes are read below.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, '\x5a'));
    }
    EXPECT_EQ(Utils::getFileSize(QFile::encodeName(data).constData()), 70001u);
    EXPECT_EQ(Utils::getFileSize(QFile::encodeName(empty).constData()), 0u);
    EXPECT_EQ(Utils::getFileSize(QFile::encodeName(dir.filePath(QStringLiteral("missing"))).constData()), 0u);
    // A folder, a missing file and a null path all give 0, the same as an empty file, so 0 alone
    // does not tell them apart.
    EXPECT_EQ(Utils::getFileSize(QFile::encodeName(dir.path()).constData()), 0u);
    EXPECT_EQ(Utils::getFileSize(nullptr), 0u);
}

// ---------------------------------------------------------------- bits and hex

QBitArray bitsOf(uint64_t value, int count)
{
    // Bit 0 of the array is the least significant bit of the value. The loop stops at 64 because
    // shifting a 64-bit value further is undefined; bits beyond that stay false.
    QBitArray bits(count);
    for (int i = 0; i < count && i < 64; ++i)
        bits.setBit(i, (value >> i) & 1);
    return bits;
}

TEST(UtilsHexBits, BitArrayToHexText)
{
    // The bit count sets the number of digits, one for every four bits begun: 6 bits give two
    // digits, 3 give one and 33 give nine. Leading zeros are therefore kept, and no bits give an
    // empty text.
    const struct {
        uint64_t value;
        int bits;
        const char *hex;
    } cases[] = {
        {0x1, 6, "01"},
        {0x3f, 6, "3f"},
        {0xfcf90001, 32, "fcf90001"},
        {0x5, 3, "5"},
        {0x0, 8, "00"},
        {0x0, 0, ""},
        {0x1ffffffffULL, 33, "1ffffffff"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Utils::convertBinary2HexStr(bitsOf(c.value, c.bits)), QLatin1String(c.hex)) << c.hex;
}

TEST(UtilsHexBits, HexTextToBitArray)
{
    // Each digit adds four bits, and the comparison includes the array's length. "0X1F" thus
    // counts as four digits and gives 16 bits, where "0x1F" gives 8.
    const struct {
        const char *hex;
        uint64_t value;
        int bits;
    } cases[] = {
        {"0x1F", 0x1f, 8},
        {"1f", 0x1f, 8},
        {"0X1F", 0x001f, 16},  // only lower-case "0x" is a prefix; "X" reads as 0
        {"fcf90001", 0xfcf90001, 32},
        {"0xAbCd", 0xabcd, 16},
        {"g1", 0x01, 8},  // not a hex digit: 0
        {"", 0, 0},
        {"0x", 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Utils::converHexStr2Binary(QLatin1String(c.hex)), bitsOf(c.value, c.bits)) << c.hex;
}

TEST(UtilsHexBits, ConversionsAreInverseForWholeDigits)
{
    // This holds only for bit counts divisible by four: three bits print as "5", which reads back
    // as four. The inputs are lower case without a prefix because that is the form produced.
    for (const char *hex : {"0", "a5", "00ff00ff", "123456789abcdef0"}) {
        const QBitArray bits = Utils::converHexStr2Binary(QLatin1String(hex));
        EXPECT_EQ(Utils::convertBinary2HexStr(bits), QLatin1String(hex));
    }
}

// ---------------------------------------------------------------- identifiers

TEST(UtilsUuid, FreshLowerCaseUuidsWithoutBraces)
{
    // Besides the grouping, the pattern fixes the version digit to 4 and the variant digit to 8,
    // 9, a or b, as in a random UUID.
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString uuid = Utils::createUuid();
        EXPECT_TRUE(form.match(uuid).hasMatch()) << uuid.toStdString();
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200);
}

TEST(UtilsUuid, Random32BitValuesAsEightHexDigits)
{
    // Exactly eight digits, so a small value has to be padded with leading zeros.
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString word = Utils::createUuid432Bit();
        EXPECT_TRUE(form.match(word).hasMatch()) << word.toStdString();
        seen.insert(word);
    }
    EXPECT_GT(seen.size(), 195);  // 32 random bits: a collision in 200 is very unlikely
}

// ---------------------------------------------------------------- numbers

TEST(UtilsParse, DecimalFirstThenHex)
{
    // Text made of decimal digits is read as decimal, so "10" is 10; hexadecimal is tried only
    // when that fails, so "1A" is 26. A failure gives 0, which only the flag tells from a real
    // zero.
    const struct {
        const char *text;
        uint32_t value;
        bool ok;
    } cases[] = {
        {"10", 10, true},
        {"1A", 26, true},
        {"ff", 255, true},
        {"0x10", 16, true},
        {"0X10", 16, true},
        {"4294967295", 4294967295u, true},
        {"0xffffffff", 0xffffffffu, true},
        {"4294967296", 0, false},  // too big for decimal, and for hex
        {"0x100000000", 0, false},
        {"", 0, false},
        {"-1", 0, false},
        {"0x", 0, false},
        {"12z", 0, false},
    };
    for (const auto &c : cases) {
        // The flag starts as the opposite of what is expected, so a call that never sets it fails
        // the check.
        bool ok = !c.ok;
        EXPECT_EQ(Utils::parseStr2uint(QLatin1String(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(UtilsParse, HexAsTypedInAField)
{
    // Here "10" is 16, unlike in the parser above, because decimal is not tried. Blanks around the
    // text are ignored, and a value of 2^64 or more fails instead of wrapping round.
    const struct {
        const char *text;
        uint64_t value;
        bool ok;
    } cases[] = {
        {"10", 0x10, true},
        {" 0x1f ", 0x1f, true},
        {"0XABCD", 0xabcd, true},
        {"100000000", 0x100000000ull, true},  // wider than a word: the caller bounds it
        {"0xffffffffffffffff", 0xffffffffffffffffull, true},
        {"0x10000000000000000", 0, false},
        {"", 0, false},
        {"0x", 0, false},
        {"-1", 0, false},
        {"12g", 0, false},
    };
    for (const auto &c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(Utils::parseHex(QLatin1String(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

}  // namespace
