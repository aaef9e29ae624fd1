// The descriptor files: the signing descriptor built from the collected one,
// address texts, and writes that are owner-only and never half done.
#include "descriptorfiles.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace ImageEditor;

namespace {

// Zeros pad short values up to four digits, as in 0x10 giving "0x0010". Longer values keep just
// the digits they need: 0xABCDE stays at five and isn't filled up to eight.
TEST(DescriptorAddressText, LowerCaseHexAtLeastFourDigits)
{
    const QList<QPair<quint32, QString>> cases = {
        {0x0, "0x0000"}, {0x10, "0x0010"}, {0x2000, "0x2000"}, {0x2004, "0x2004"},
        {0xABCDE, "0xabcde"}, {0x80003000, "0x80003000"}, {0xFFFFFFFF, "0xffffffff"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DescriptorFiles::addressText(c.first), c.second) << c.first;
}

// Holds more than the signing descriptor may carry: flash settings, a key and a second firmware
// entry with another hash type. Each caller gets its own object and can change it freely.
QJsonObject collected()
{
    return QJsonDocument::fromJson(R"({
        "output_path": "/out/app.bin",
        "flash_cfg": {"offset": "0x400", "cfg_option": ["0xfcf90001"]},
        "exip_image_info": {"kek": "000102030405060708090a0b0c0d0e0f"},
        "boot_image": {
            "header": {"offset": "0x1000", "sw_version": 3, "signature_type": "ecdsa_p256"},
            "firmware_info": [{"binary_path": "/fw/a.bin", "hash_type": "sha256"},
                              {"binary_path": "/fw/b.bin", "hash_type": "sm3"}],
            "signing_info": {"root_key_list": ["a", "b", "c", "d"]}
        }})")
        .object();
}

// The prefix is completed to "blfw_unsigned.bin" as input and "blfw_signed.bin" as output. Of the
// two firmware entries only the first one's "sha256" is used, and the addresses come from
// `firmware`.
TEST(BlfwDescriptor, OneEntryFromTheFirmwareAndOnlyHeaderAndSigningKept)
{
    firmware_info_t firmware;
    firmware.load_addr = 0x2000;
    firmware.entry_point = 0x10;
    const QJsonObject d = DescriptorFiles::blfwDescriptor(collected(), "/app/bl_fw/KVN7A00/blfw_", firmware);
    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "output_path": "/app/bl_fw/KVN7A00/blfw_signed.bin",
        "boot_image": {
            "header": {"offset": "0", "sw_version": 3, "signature_type": "ecdsa_p256"},
            "firmware_info": [{"binary_path": "/app/bl_fw/KVN7A00/blfw_unsigned.bin", "entry_point": "0x0010",
                               "fw_type": "application", "hash_type": "sha256", "is_encrypted": false,
                               "load_addr": "0x2000", "offset": "auto"}],
            "signing_info": {"root_key_list": ["a", "b", "c", "d"]}
        }})")
                                     .object();
    // Comparing whole objects also proves what is absent: "flash_cfg" and "exip_image_info" with
    // its key must not get through. The header keeps its other fields, but its offset turns from
    // "0x1000" into "0".
    EXPECT_EQ(d, expected);
}

TEST(BlfwDescriptor, FirstEntryWithoutHashTypeGivesAnEmptyText)
{
    QJsonObject info = collected();
    QJsonObject bootImage = info["boot_image"].toObject();
    bootImage["firmware_info"] = QJsonArray{QJsonObject{{"binary_path", "x"}}};
    info["boot_image"] = bootImage;
    const QJsonObject d = DescriptorFiles::blfwDescriptor(info, "p_", firmware_info_t());
    EXPECT_EQ(d["boot_image"]["firmware_info"][0]["hash_type"].toString(), QString(""));
    // `toString()` gives an empty text for a missing value as well, so only this check shows that
    // the key is really there as a string.
    EXPECT_TRUE(d["boot_image"]["firmware_info"][0]["hash_type"].isString());
}

// The old file starts out readable by group and others, so the permission check fails if the write
// keeps the old mode.
TEST(DescriptorWrite, OwnerOnlySortedIndentedAndReplacedWhole)
{
    // Has to exist before the path is asked for, since the descriptor path is expected inside this
    // folder.
    kvntest::TempAppFolder app;
    const QString path = DescriptorFiles::descriptorPath();
    EXPECT_EQ(path, app.filePath("imageutil.json"));
    kvntest::writeFile(path, "old", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    const QByteArray json = DescriptorFiles::toIndentedJson(QJsonObject{{"b", 1}, {"a", QJsonObject{{"d", "x"}}}});
    // Keys are sorted, "a" before "b" although given the other way round, with four spaces per
    // level and a final newline.
    EXPECT_EQ(json, "{\n    \"a\": {\n        \"d\": \"x\"\n    },\n    \"b\": 1\n}\n");
    ASSERT_TRUE(DescriptorFiles::writeOwnerOnly(path, json));
    EXPECT_EQ(kvntest::readFile(path), json);
    // The test runs as the file's owner, so the user bits are the owner's.
    EXPECT_EQ(QFileInfo(path).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // Hidden files are listed too, so a temporary file left behind by the write would be noticed.
    EXPECT_EQ(QDir(app.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"imageutil.json"}));
}

TEST(DescriptorWrite, UnwritableFolderLeavesTheOldFile)
{
    kvntest::TempAppFolder app;
    const QString path = DescriptorFiles::blfwDescriptorPath();
    EXPECT_EQ(path, app.filePath("imageutil_blfw_sign.json"));
    kvntest::writeFile(path, "old");
    // Without the write bit no file can be created or renamed in the folder; the execute bit still
    // lets the old one be reached.
    ASSERT_TRUE(QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool written = DescriptorFiles::writeOwnerOnly(path, "new");
    // The result is kept in a variable so that the permissions are restored before any check or
    // skip can leave the test. The folder can then be cleaned up.
    QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes anywhere";
    EXPECT_FALSE(written);
    EXPECT_EQ(kvntest::readFile(path), "old");
}

}  // namespace
