// Documents nested a hundred thousand levels deep, fed to every reader a user
// can reach: each refuses the document with its own failure message instead
// of overflowing the stack.
#include "controller_dock_test_support.h"
#include "hostilesettingfiles.h"
#include "flash2ddrcommand.h"
#include "hostile_support.h"
#include "messagecapture.h"
#include "otpfileimport.h"
#include "scripteddialogs.h"
#include "settingconfig.h"
#include "vexoprogotpfile.h"

#include <QJsonArray>

#include <functional>
#include <string>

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

    // The setting file's warnings when it holds the clear text.
    QStringList readSettingFile(const QByteArray &clear)
    {
        const QString path = appPath(SettingConfig::xml_name);
        kvntest::writeFile(path, kvntest::scrambledSettingFile(clear));
        kvntest::MessageCapture capture;
        SettingConfig settings(appFolder->path());
        EXPECT_FALSE(settings.reload(path));
        return capture.warning();
    }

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
    std::string name;
    std::function<QStringList(DeepNesting &)> read;  // the failure lines or dialog texts
    QStringList expected;
};

TEST_F(DeepNesting, EveryReaderRefusesIt)
{
    const QString tooDeep = QStringLiteral("too deeply nested document");
    QList<DeepCase> cases;
    // The tree parser reads on where a stricter reader stops at an error:
    // the depth is counted past such a point too.
    for (const kvntest::HostileSettingFile &file : kvntest::deepSettingFiles()) {
        const QByteArray clear = file.clear;
        cases.append({std::string("setting file ") + file.name, [clear](DeepNesting &t) { return t.readSettingFile(clear); },
                      {QStringLiteral("settingconfig.kvnmfg read failed: ") + file.refusal}});
    }
    cases << QList<DeepCase>{
        // The writer leaves control characters of a path in the text as they
        // are; the tree parser reads such a file, and so must the count.
        {"shallow setting file with a control character in a path",
         [](DeepNesting &t) {
             SettingConfig writer(t.appFolder->path());
             writer.model.imgProg.imagePath = "/images/fw\x01\x1b.bin";
             writer.model.openCommands = {DownloadCommand(CmdWriteMemory, {{"imagePath", "/images/open\x02.bin"}})};
             EXPECT_TRUE(writer.save());
             kvntest::MessageCapture capture;
             SettingConfig reader(t.appFolder->path());
             EXPECT_TRUE(reader.reload(reader.path));
             EXPECT_EQ(reader.model.imgProg.imagePath, writer.model.imgProg.imagePath);
             EXPECT_EQ(reader.model.openCommands.value(0).params.value("imagePath"), "/images/open\x02.bin");
             return capture.warning() + capture.critical();
         },
         {}},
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
