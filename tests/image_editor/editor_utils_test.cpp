// The editor's hex word conversion pads to a whole 32-bit word.
#include "editorutils.h"

#include <QJsonValue>

#include <gtest/gtest.h>

namespace {

// The bits as a number, bit k of the array being bit k of the number.
quint64 valueOf(const QBitArray &bits)
{
    quint64 value = 0;
    for (int k = bits.size() - 1; k >= 0; --k)
        value = (value << 1) | (bits.testBit(k) ? 1u : 0u);
    return value;
}

}  // namespace

TEST(EditorHexWords, ConverHexStr2BinaryPadsToEightDigits)
{
    const struct {
        const char *text;
        int size;
        quint64 value;
    } rows[] = {
        {"0x7", 32, 0x7},
        {"0", 32, 0},
        {"", 32, 0},
        {"0xfcf90001", 32, 0xFCF90001u},
        {"FCF90001", 32, 0xFCF90001u},
        {"0X7", 32, 0x7},          // only a lower-case "x" is a prefix; "X" reads as 0
        {"0x", 32, 0},
        {"1g", 32, 0x10},          // a character that is no digit reads as 0
        {"0x123456789", 36, 0x123456789ull},  // longer texts keep every digit
        {"0x0000000001", 40, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QBitArray bits = ImageEditor::Utils::converHexStr2Binary(QLatin1String(row.text));
        EXPECT_EQ(bits.size(), row.size);
        EXPECT_EQ(valueOf(bits), row.value);
    }
    // The round trip with the shared conversion keeps leading zeros.
    EXPECT_EQ(ImageEditor::Utils::convertBinary2HexStr(ImageEditor::Utils::converHexStr2Binary(QStringLiteral("0x7"))),
              QStringLiteral("00000007"));
    // The programming tools' conversion of the same name does not pad.
    EXPECT_EQ(::Utils::converHexStr2Binary(QStringLiteral("0x7")).size(), 4);
}

TEST(EditorHexWords, HexFieldTextKeepsRestoredNumbers)
{
    const struct {
        QJsonValue value;
        const char *text;
    } rows[] = {
        {QJsonValue(1024), "0x400"},
        {QJsonValue(0), "0x0"},
        {QJsonValue(double(0x80003000u)), "0x80003000"},
        {QJsonValue(QStringLiteral("0x400")), "0x400"},  // a string stays as written
        {QJsonValue(QStringLiteral("1024")), "1024"},
        {QJsonValue(-1), ""},  // no hexadecimal text for a negative number
        {QJsonValue(true), ""},
        {QJsonValue(), ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ImageEditor::Utils::hexFieldText(row.value), QString::fromLatin1(row.text));
    }
}
