// The EXIP page's checks as plain data: the whole chain from the KEK to the
// rows, one case a line, and the descriptor written from accepted values.
#include "exipsettings.h"
#include "signingsettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Feeds typed texts to ExipSettings and SigningSettings without opening a page, and compares the
// returned message, JSON object, text or number. Each EXIP case goes as one ExipInput through
// check, which answers with an empty text or with the message of the first fault it meets;
// descriptor is called only with input that check has accepted. For SoC data the tests fill a
// CommonSocInfo with named options, which supply word numbers and the enable location.
const QString kKek = QStringLiteral("000102030405060708090a0b0c0d0e0f");
const QString kKey = QStringLiteral("a3f09c1e5b7d2846e1c0b9f8d7a65432");
const QString kNonce = QStringLiteral("0123456789abcdef");

ExipRegionInput row(const QString &start, const QString &length, const QString &key = QString(),
                    const QString &nonce = QString())
{
    return ExipRegionInput{true, start, length, key, nonce};
}

// A blank row still takes up its index, so a fault in the row behind one of these is reported as
// region 1.
ExipRegionInput off(const QString &start = QString(), const QString &length = QString())
{
    return ExipRegionInput{false, start, length, QString(), QString()};
}

struct CheckCase {
    const char *name;
    QString kek;
    QString base;
    QList<ExipRegionInput> rows;
    QString message;  // empty: accepted
};

}  // namespace

TEST(ExipSettings, ValidationChainReportsTheFirstFault)
{
    const QString base = QStringLiteral("0x80000000");
    // The minimum start is the flash base plus 0x2000, so base 0x80000000 admits 0x80002000 but
    // not 0x80001C00. A region may end exactly at 4 GiB: 0xFFFFF000 + 0x1000 is 0x100000000 and
    // passes, while length 0x1400 goes beyond it. The huge length would wrap a 64-bit sum round to
    // 0x80002C00, which a bare comparison of start + length would accept. The decimal 2147495936
    // equals 0x80003000 and is still refused, because only hexadecimal text counts.
    const QList<CheckCase> cases = {
        {"accepted", kKek, base, {row("0x80003000", "0x400")}, ""},
        {"kek empty", "", base, {row("0x80003000", "0x400")},
         "Please input the EXIP KEK if you want to encrypt the image!"},
        {"kek of 31 digits", kKek.left(31), base, {row("0x80003000", "0x400")},
         "Please input 16 byte hexadecimal encryption key!"},
        {"kek not hexadecimal", kKek.left(31) + "g", base, {row("0x80003000", "0x400")},
         "Please input 16 byte hexadecimal encryption key!"},
        {"no flash base", kKek, "", {row("0x3000", "0x400")},
         "The SoC has no flash base address, so the image can not be encrypted!"},
        {"flash base unreadable", kKek, "XPI", {row("0x3000", "0x400")},
         "The SoC has no flash base address, so the image can not be encrypted!"},
        {"start missing", kKek, base, {row("", "0x400")}, "In region 0, the parameters are not complete"},
        {"length missing", kKek, base, {off(), row("0x80003000", "")}, "In region 1, the parameters are not complete"},
        {"start at the minimum", kKek, base, {row("0x80002000", "0x400")}, ""},
        {"start below the minimum", kKek, base, {row("0x80001C00", "0x400")},
         "In region 0, the region start address must greater than 0x80002000"},
        {"start not aligned", kKek, base, {row("0x80003100", "0x400")},
         "In region 0, the region start address must be aligned to 1KB"},
        {"start not hexadecimal", kKek, base, {row("2147495936", "0x400")},
         "In region 0, the region start address must be a hexadecimal number such as 0x80003000"},
        {"length not aligned", kKek, base, {row("0x80003000", "0x401")},
         "In region 0, the region size must be aligned to 1KB"},
        {"length 0 names its row", kKek, base, {off(), off(), row("0x80003000", "0x0")},
         "In region 2, the region size can not be 0"},
        {"region ends at 4 GiB", kKek, base, {row("0xFFFFF000", "0x1000")}, ""},
        {"region passes 4 GiB", kKek, base, {row("0xFFFFF000", "0x1400")},
         "In region 0, the region passes the end of the 4 GiB address space"},
        {"huge length", kKek, base, {row("0x80003000", "0xFFFFFFFFFFFFFC00")},
         "In region 0, the region passes the end of the 4 GiB address space"},
        // base + 0x2000 must not wrap to a small minimum.
        {"minimum above 4 GiB", kKek, "0xFFFFF000", {row("0x1000", "0x400")},
         "In region 0, the region start address must greater than 0x100001000"},
        {"key of 31 digits", kKek, base, {row("0x80003000", "0x400", kKey.left(31))},
         "In region 0, please input 16 byte hexadecimal AES key"},
        {"key without nonce", kKek, base, {row("0x80003000", "0x400", kKey)}, ""},
        {"nonce of 8 digits", kKek, base, {row("0x80003000", "0x400", kKey, kNonce.left(8))},
         "In region 0, please input 8 byte hexadecimal nonce value"},
        {"nonce without key", kKek, base, {row("0x80003000", "0x400", "", kNonce)},
         "In region 0, AES key can not be empty because nonce value is not empty"},
        {"rows 0 and 2 overlap", kKek, base,
         {row("0x80003000", "0x800"), row("0x80008000", "0x400"), row("0x80003400", "0x400")},
         "Region 0 and region 2 overlap with each other."},
        {"touching rows do not overlap", kKek, base, {row("0x80003000", "0x400"), row("0x80003400", "0x400")}, ""},
        {"no row ticked", kKek, base, {off("0x80003000", "0x400"), off(), off(), off()},
         "Please select at least one region if you want to encrypt the image!"},
        {"unticked rows are not checked", kKek, base, {off("junk", "0x1"), row("0x80003000", "0x400")}, ""},
        {"a fifth row is never read", kKek, base,
         {off(), off(), off(), off(), row("0x80003000", "0x400")},
         "Please select at least one region if you want to encrypt the image!"},
    };
    for (const CheckCase &c : cases) {
        const ExipInput input{c.kek, c.base, c.rows};
        EXPECT_EQ(ExipSettings::check(input), c.message) << c.name;
    }
}

TEST(ExipSettings, DescriptorKeepsTextsAsTypedAndOtherKeys)
{
    // One row for each shape of region: no key, unticked, key alone, key with nonce. The
    // upper-case digit in 0xC00 would show a text that was rebuilt from its number.
    const ExipInput input{kKek, QStringLiteral("0x80000000"),
                          {row("0x80003000", "0x400"), off("0x80004000", "0x400"),
                           row("0x80005000", "0x800", kKey), row("0x80006000", "0xC00", kKey, kNonce)}};
    ASSERT_EQ(ExipSettings::check(input), QString());
    // The old kek must give way to the one in the input, while kept must survive. QJsonObject
    // sorts its keys, which fixes the order of the compact text compared below.
    const QJsonObject written = ExipSettings::descriptor(QJsonObject{{"kept", 1}, {"kek", "old"}}, input);
    EXPECT_EQ(QJsonDocument(written).toJson(QJsonDocument::Compact),
              QByteArray(R"({"kek":"000102030405060708090a0b0c0d0e0f","kept":1,"mem_base_addr":"0x80000000",)"
                         R"("regions":[["0x80003000","0x400"],["0x80005000","0x800","a3f09c1e5b7d2846e1c0b9f8d7a65432"],)"
                         R"(["0x80006000","0xC00","a3f09c1e5b7d2846e1c0b9f8d7a65432","0123456789abcdef"]]})"));
}

TEST(ExipSettings, StartExampleRandomDigitsAndSocOptions)
{
    // The example lies 0x3000 above the base, so 0x80000000 gives 0x80003000. Without a base it
    // counts from 0 and is still padded to eight digits.
    EXPECT_EQ(ExipSettings::startExample("0x80000000"), QString("example:0x80003000"));
    EXPECT_EQ(ExipSettings::startExample(""), QString("example:0x00003000"));

    const QRegularExpression hex("^[0-9a-f]{32}$");
    // Each text of 32 hexadecimal digits holds 128 bits, so a repeat among fifty would come from a
    // generator that restarts, not from chance.
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString text = ExipSettings::randomHexString(32);
        EXPECT_TRUE(hex.match(text).hasMatch()) << text.toStdString();
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 50);
    EXPECT_EQ(ExipSettings::randomHexString(16).size(), 16);

    CommonSocInfo soc;
    EXPECT_TRUE(ExipSettings::kekWords(soc).isEmpty());
    EXPECT_EQ(ExipSettings::enableLocation(soc), QString());
    OtherOptionItem kek;
    kek.name = "exipKek";
    // Each item is listed as word number and then name, while kekWords hands the pair back as name
    // and then number.
    kek.items = {{"96", "EXIP0_KEK"}, {"104", "EXIP1_KEK"}};
    OtherOptionItem enable;
    enable.name = "exipEnable";
    enable.value = "24,12,1";
    // The enable option stands first, so kekWords cannot simply take the first entry.
    soc.otherOptions = {enable, kek};
    const auto words = ExipSettings::kekWords(soc);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[1], qMakePair(QString("EXIP1_KEK"), QString("104")));
    EXPECT_EQ(ExipSettings::enableLocation(soc), QString("24,12,1"));
}

TEST(SigningSettings, BootLoaderPrefixSrkHashWordAndRevokeMask)
{
    struct PrefixCase { const char *soc; const char *prefix; };
    // The slash of a double name would split the path, so it becomes an underscore. The folder is
    // in upper case and the file prefix in lower case whatever the case of the input, as kvn5a00
    // shows.
    for (const PrefixCase &c : {PrefixCase{"KVN7A00/KVN7B00", "/app/bl_fw/KVN7A00_KVN7B00/kvn7a00_kvn7b00_blfw_"},
                                PrefixCase{"KVN8A00", "/app/bl_fw/KVN8A00/kvn8a00_blfw_"},
                                PrefixCase{"kvn5a00", "/app/bl_fw/KVN5A00/kvn5a00_blfw_"}})
        EXPECT_EQ(SigningSettings::blfwPathPrefix("/app", c.soc), QString(c.prefix)) << c.soc;

    struct WordCase { const char *value; bool present; std::optional<int> word; };
    // Zero is a usable word number, so a missing or unreadable value has to be nullopt and not 0.
    // Only non-negative decimal text counts: 80 is read, 0x50 and -3 are not.
    for (const WordCase &c : {WordCase{"80", true, 80}, WordCase{"0", true, 0}, WordCase{"", true, std::nullopt},
                              WordCase{"0x50", true, std::nullopt}, WordCase{"word", true, std::nullopt},
                              WordCase{"-3", true, std::nullopt}, WordCase{"80", false, std::nullopt}}) {
        CommonSocInfo soc;
        OtherOptionItem option;
        // The absent case still carries an option with the value 80, but its name differs in the
        // case of one letter, so the match has to be case-sensitive.
        option.name = c.present ? "srkHash" : "srkhash";
        option.value = c.value;
        soc.otherOptions = {option};
        EXPECT_EQ(SigningSettings::srkHashWord(soc), c.word) << c.value << " " << c.present;
    }

    struct MaskCase { const char *text; std::optional<uint> mask; };
    // Empty text gives mask 0, whereas a bare 0x has no digits and gives no mask. A sign behind
    // the prefix is refused too.
    for (const MaskCase &c : {MaskCase{"", 0u}, MaskCase{"0x0f", 15u}, MaskCase{"0x10", 16u}, MaskCase{"0x-1", std::nullopt},
                              MaskCase{"0x", std::nullopt}})
        EXPECT_EQ(SigningSettings::revokeMask(c.text), c.mask) << c.text;
}
