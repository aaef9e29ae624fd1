// Documents nested a hundred thousand levels deep, fed to every reader a user
// can reach: each refuses the document with its own failure message instead
// of overflowing the stack.
#include "controller_dock_test_support.h"
#include "flash2ddrcommand.h"
#include "hostile_support.h"
#include "messagecapture.h"
#include "otpfileimport.h"
#include "scramblekeys.h"
#include "scripteddialogs.h"
#include "settingconfig.h"
#include "utils.h"
#include "vexoprogotpfile.h"

#include <QJsonArray>

#include <functional>

#include <gtest/gtest.h>

using namespace hostiletest;

namespace {

class DeepNesting : public kvntest::DockFixture
{
public:
    // The table's readers are lambdas outside the fixture.
    using DockFixture::appFolder;
    using DockFixture::dock;
    using DockFixture::makeDock;
    using DockFixture::startWith;

    QString appPath(const QString &name) const { return appFolder->filePath(name); }

    // The reader's failure lines for the file.
    QStringList importFuseList(const QString &path)
    {
        const DevelopViews::OtpImportResult result = DevelopViews::importFuseListWorkbook(
            path, 4096, [](const DevelopViews::FuseListWorkbook::Grid &) {
                return DevelopViews::FuseColumnChoice{true, 2, {}};
            });
        EXPECT_FALSE(result.ok);
        return texts(result.lines);
    }
};

struct DeepCase {
    const char *name;
    std::function<QStringList(DeepNesting &)> read;  // the failure lines or dialog texts
    QStringList expected;
};

TEST_F(DeepNesting, EveryReaderRefusesIt)
{
    const QString tooDeep = QStringLiteral("too deeply nested document");
    const QList<DeepCase> cases{
        {"setting file",
         [](DeepNesting &t) {
             const QString path = t.appPath(SettingConfig::xml_name);
             const QString scrambled = Utils::Encrypt(QString::fromLatin1(deepXml("Settings")),
                                                      QString::fromLatin1(ScrambleKeys::kSettingFile));
             kvntest::writeFile(path, scrambled.toLatin1());
             kvntest::MessageCapture capture;
             SettingConfig settings(t.appFolder->path());
             EXPECT_FALSE(settings.reload(path));
             return capture.warning();
         },
         {"settingconfig.kvnmfg read failed: elements nested deeper than 64"}},
        {"editor descriptor",
         [](DeepNesting &t) {
             kvntest::writeFile(t.appPath("imageutil.json"), deepJsonObject());
             t.makeDock();
             t.startWith(ImageEditor::FlashImage);
             kvntest::ScriptedDialogs dialogs;
             t.dock->loadData();
             return dialogs.texts();
         },
         {"Parse json failed! Error: " + tooDeep}},
        {"DDR template",
         [](DeepNesting &) {
             QJsonArray sequence;
             QString reason;
             EXPECT_FALSE(ImageEditor::readJsonSequenceText(deepJsonArray(), &sequence, &reason));
             return QStringList{reason};
         },
         {tooDeep}},
        {"VEXO payload",
         [](DeepNesting &t) {
             const QByteArray key("TaLoReNuVe#8315!");
             QByteArray cipher;
             EXPECT_TRUE(DevelopViews::aes128Ecb(
                 true, key, DevelopViews::VexoProgOtpFile::addPadding("{\"info\":" + deepJsonArray() + "}"), &cipher));
             const QString path = t.appPath("deep.info");
             kvntest::writeFile(path, cipher);
             const DevelopViews::OtpImportResult result = DevelopViews::importVexoProgFile(path, key, 4096);
             EXPECT_FALSE(result.ok);
             return texts(result.lines);
         },
         {"Parse OTP info failed! Error: " + tooDeep}},
        {"workbook sheet",
         [](DeepNesting &t) {
             const QString path = t.appPath("sheet.xlsx");
             EXPECT_TRUE(writeFuseWorkbook(path, deepXml("worksheet")));
             return t.importFuseList(path);
         },
         {"Can not locate addr title in row 1, column 1!"}},
        {"workbook sheet list",
         [](DeepNesting &t) {
             const QString path = t.appPath("list.xlsx");
             EXPECT_TRUE(writeWorkbook(path, {{"xl/workbook.xml", deepXml("workbook")},
                                              {"xl/_rels/workbook.xml.rels", deepXml("Relationships")}}));
             return t.importFuseList(path);
         },
         {appFolder->filePath("list.xlsx") + " parse sheet name failed!"}},
        {"workbook texts",
         [](DeepNesting &t) {
             const QString path = t.appPath("texts.xlsx");
             EXPECT_TRUE(writeFuseWorkbook(path, "<worksheet/>", deepXml("sst")));
             return t.importFuseList(path);
         },
         {"Can not locate addr title in row 1, column 1!"}},
    };
    for (const DeepCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(*this), c.expected);
    }
}

}  // namespace
