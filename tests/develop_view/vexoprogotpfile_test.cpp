// The offline programming box's OTP export file: the cipher, the padding, the
// word order and the reader's refusals.
#include "appconfiginfo.h"
#include "vexoprogotpfile.h"

#include <gtest/gtest.h>

using namespace DevelopViews;

namespace {

// The key every tool uses unless config.ini names another.
const QByteArray kKey("TaLoReNuVe#8315!");

// Each pair is a start word and the run of words from there, so {4, {a, b}} covers words 4 and 5.
OtpWriteMap wordsAt(std::initializer_list<std::pair<unsigned int, QVector<OTPWordModel>>> groups)
{
    OtpWriteMap map;
    for (const auto &group : groups)
        map.insert(group.first, group.second);
    return map;
}

// Encrypts text without going through encode, so a test can hand decode JSON that encode would not
// write, such as a numeric value or a missing info member.
QByteArray cipherOf(const QByteArray &plain, const QByteArray &key = kKey)
{
    QByteArray out;
    // Padding has to come first, since aes128Ecb takes whole 16-byte blocks and refuses anything
    // else.
    EXPECT_TRUE(aes128Ecb(true, key, VexoProgOtpFile::addPadding(plain), &out));
    return out;
}

QString lastLine(const OtpImportResult &result)
{
    // An import may leave no lines at all, and last() must not be called on an empty list.
    return result.lines.isEmpty() ? QString() : result.lines.last().text;
}

}  // namespace

TEST(VexoProgOtpFile, CipherMatchesTheStandardExample)
{
    // FIPS-197 appendix C.1.
    const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QByteArray cipher;
    ASSERT_TRUE(aes128Ecb(true, key, plain, &cipher));
    EXPECT_EQ(cipher.toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
    QByteArray back;
    ASSERT_TRUE(aes128Ecb(false, key, cipher, &back));
    EXPECT_EQ(back, plain);
    // The cipher neither stretches a short key nor pads: 15 bytes of either are refused, which
    // leaves the padding to the caller.
    EXPECT_FALSE(aes128Ecb(true, key.left(15), plain, &cipher));
    EXPECT_FALSE(aes128Ecb(true, key, plain.left(15), &cipher));
}

TEST(VexoProgOtpFile, KeyIsASettingWithTheBoxDefault)
{
    // The other tests pass kKey themselves; this one ties it to the key the settings hand out, so
    // the two have to change together.
    EXPECT_EQ(AppConfigInfo::instance().getVexoProgAesKey(), kKey);
}

TEST(VexoProgOtpFile, PaddingAddsABlockOnlyWhenNeeded)
{
    EXPECT_EQ(VexoProgOtpFile::addPadding(QByteArray(32, 'a')), QByteArray(32, 'a'));
    // Three bytes, the 0x80 marker and 12 zeros fill one block of 16.
    EXPECT_EQ(VexoProgOtpFile::addPadding("abc"), QByteArray("abc\x80") + QByteArray(12, '\0'));
    EXPECT_EQ(VexoProgOtpFile::removePadding(QByteArray("abc\x80") + QByteArray(12, '\0')), QByteArray("abc"));
    // No 0x80 before the zeros: the data stays whole.
    EXPECT_EQ(VexoProgOtpFile::removePadding(QByteArray("ab") + QByteArray(2, '\0')), QByteArray("ab") + QByteArray(2, '\0'));
    // A 32-byte plaintext makes exactly 32 bytes of ciphertext.
    EXPECT_EQ(cipherOf(QByteArray(32, '{')).size(), 32);
}

TEST(VexoProgOtpFile, ExportListsGroupsInOrderWithWordZeroLastAndImportsBack)
{
    // Word 5 is random but already has the value 0x22, so it is exported like a fixed one. Group 9
    // holds no words and leaves no entry.
    const OtpWriteMap map = wordsAt({{0, {{0x3, false}}},
                                     {4, {{0x11, false}, {0x22, true}}},
                                     {9, {}}});
    QString error;
    const QByteArray cipher = VexoProgOtpFile::encode(map, kKey, &error);
    ASSERT_FALSE(cipher.isEmpty()) << qPrintable(error);
    QByteArray plain;
    ASSERT_TRUE(aes128Ecb(false, kKey, cipher, &plain));
    // Compared byte for byte, which pins the member order, the eight hex digits and the absence of
    // spaces as well as the word order.
    EXPECT_EQ(VexoProgOtpFile::removePadding(plain),
              QByteArray(R"({"info":[{"address":"0x00000004","value":"0x00000011"},)"
                         R"({"address":"0x00000005","value":"0x00000022"},)"
                         R"({"address":"0x00000000","value":"0x00000003"}]})"));

    const OtpImportResult result = VexoProgOtpFile::decode(cipher, kKey, "/x.info", 128);
    ASSERT_TRUE(result.ok);
    // The grouping does not survive the round trip: the run that went out under 4 comes back as
    // words 4 and 5, each under its own key, and the random flag comes back false.
    EXPECT_EQ(result.map.keys(), (QList<unsigned int>{0, 4, 5}));
    EXPECT_EQ(result.map.value(5).size(), 1);
    EXPECT_EQ(result.map.value(5).at(0).value, 0x22u);
    EXPECT_FALSE(result.map.value(5).at(0).isRandom);
    EXPECT_TRUE(result.order.isEmpty());
}

TEST(VexoProgOtpFile, ExportRefusesAWrongKeyAndUndrawnRandomWords)
{
    QString error;
    EXPECT_TRUE(VexoProgOtpFile::encode({}, kKey.left(15), &error).isEmpty());
    EXPECT_TRUE(error.contains("16 bytes"));
    // Cleared so that the next check cannot pass on the text of the key refusal.
    error.clear();
    // A random word whose value is still 0 counts as not drawn, unlike the random 0x22 of the
    // export test.
    EXPECT_TRUE(VexoProgOtpFile::encode(wordsAt({{8, {{0, true}}}}), kKey, &error).isEmpty());
    EXPECT_TRUE(error.contains("Random word 8"));
    // An empty write view exports an empty list.
    QByteArray plain;
    ASSERT_TRUE(aes128Ecb(false, kKey, VexoProgOtpFile::encode({}, kKey, &error), &plain));
    EXPECT_EQ(VexoProgOtpFile::removePadding(plain), QByteArray(R"({"info":[]})"));
}

TEST(VexoProgOtpFile, ImportRefusesWhatItCannotRead)
{
    // These 41 bytes of JSON pad to 48, three blocks, so one more byte breaks the block size,
    // while left(16) keeps a whole block of unfinished JSON.
    const QByteArray good = cipherOf(R"({"info":[{"address":"12","value":"0x0"}]})");
    struct Case
    {
        const char *name;
        QByteArray data;
        QByteArray key;
        bool ok;
        const char *lastLineStart;
    };
    // The path given to decode shows up in the refusal texts. In the bad address case the empty
    // object at index 0 does not stop the reader, which goes on to index 1. Address 0x80 is 128,
    // the first one past a size of 128 words.
    const QList<Case> cases = {
        {"address without prefix is hexadecimal, value 0 accepted", good, kKey, true, ""},
        {"empty file", QByteArray(), kKey, false, "Parse OTP info failed! Error: "},
        {"17 bytes", good + "x", kKey, false, "Parse OTP info failed! Error: "},
        {"truncated to one block", good.left(16), kKey, false, "Parse OTP info failed! Error: "},
        {"other key", good, QByteArray("0123456789abcdef"), false, "Parse OTP info failed! Error: "},
        {"key of 15 bytes", good, kKey.left(15), false, "The VEXO key must be exactly 16 bytes"},
        {"no info member", cipherOf(R"({"data":[]})"), kKey, false, "Can not find OTP info in /v.info"},
        {"numeric value", cipherOf(R"({"info":[{"address":"0x1","value":5}]})"), kKey, false,
         "Parse OTP info value error! Index: 0"},
        {"bad address", cipherOf(R"({"info":[{},{"address":"zz","value":"0x1"}]})"), kKey, false,
         "Parse OTP info error! Index: 1"},
        {"address beyond the OTP", cipherOf(R"({"info":[{"address":"0x80","value":"0x1"}]})"), kKey, false,
         "/v.info import failed!"},
    };
    for (const Case &c : cases) {
        const OtpImportResult result = VexoProgOtpFile::decode(c.data, c.key, "/v.info", 128);
        EXPECT_EQ(result.ok, c.ok) << c.name;
        if (c.ok) {
            // "12" is read as 0x12, which is 18; read as decimal it would give key 12.
            EXPECT_EQ(result.map.keys(), QList<unsigned int>{18}) << c.name;
            EXPECT_EQ(result.map.value(18).value(0).value, 0u) << c.name;
        } else {
            // A refused file leaves nothing behind, not even the entries read before the faulty
            // one.
            EXPECT_TRUE(result.map.isEmpty()) << c.name;
            EXPECT_TRUE(lastLine(result).startsWith(c.lastLineStart)) << c.name << ": " << qPrintable(lastLine(result));
        }
    }
}
