// A setting file the reader refused is never lost: the first save, whichever
// operation makes it, moves the file aside in its folder under a name that
// says it was refused, once, and only then writes the file anew; a file that
// cannot be moved aside is not written over.
#include "hostilesettingfiles.h"
#include "messagecapture.h"
#include "reloadconfigerrortype.h"
#include "settingconfig.h"
#include "specialtargets.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Spelt out: a static of another unit may not be made yet when this one is.
const QString kOwnName = QStringLiteral("settingconfig.kvnmfg");
const QRegularExpression kAsideName(QRegularExpression::anchoredPattern(
    QStringLiteral(R"(settingconfig\.kvnmfg\.refused-\d{8}-\d{6}(-\d+)?)")));

// Compared without printing: a failure would print hundreds of KB.
bool holds(const QString &path, const QByteArray &bytes)
{
    return kvntest::readFile(path) == bytes;
}

QByteArray settingsXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings><Base><SocType>KVN8A00</SocType></Base>" + body
           + "</Settings>\n";
}

// A stage of the production list one command longer than the reader takes,
// as a hand-edited or foreign file holds it: some 200 KB of real work.
QByteArray overfullOpenStage()
{
    const QByteArray command =
        "<cmd nameId=\"4\" name=\"write-memory\"><param key=\"address\" value=\"0x80000000\"/>"
        "<param key=\"memoryId\" value=\"0x10000\"/></cmd>";
    return kvntest::scrambledSettingFile(
        settingsXml("<BatchProd><Open>" + command.repeated(SettingConfig::kMaxStageCommands + 1)
                    + "</Open><Close/></BatchProd>"));
}

QByteArray goodFile(const QString &socType)
{
    return kvntest::scrambledSettingFile(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings><Base><SocType>" + socType.toUtf8()
        + "</SocType></Base></Settings>\n");
}

// The refused copies beside the setting file, by name.
QStringList asideCopies(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList copies;
    for (const QString &name : names) {
        if (name.startsWith(kOwnName + QStringLiteral(".refused")))
            copies << name;
    }
    return copies;
}

QString readSocType(const QString &folder)
{
    SettingConfig reader(folder);
    return reader.reload(reader.path) ? reader.model.base.socType : QStringLiteral("<unreadable>");
}

class RefusedSettingFile : public kvntest::TempAppFolderTest
{
protected:
    QString app() const { return appFolder.path(); }
};

// Every kind of refusal that leaves bytes on disk keeps them: the first save
// writes the settings of this run only after the refused file lies beside
// it, and a second save makes no second copy. What holds nothing to lose (an
// empty file) or is no regular file (a FIFO, which the writer writes into in
// place) is not renamed; a file read without fault is saved over as ever and
// a missing one is made, neither leaving a copy.
TEST_F(RefusedSettingFile, TheFirstSaveMovesEachRefusedFileAsideOnce)
{
    QByteArray truncated = goodFile("KVN8A00");
    truncated.chop(truncated.size() / 3);
    enum class EAt { Bytes, Fifo, Nothing };
    struct Row {
        const char *what;
        EAt at;
        QByteArray bytes;
        bool refused;
        bool kept;
    };
    const Row rows[] = {
        {"4,097 commands in stage Open", EAt::Bytes, overfullOpenStage(), true, true},
        {"a declared entity", EAt::Bytes,
         kvntest::scrambledSettingFile("<!DOCTYPE Settings [<!ENTITY e \"KVN8A00\">]>"
                                       "<Settings><Base><SocType>&e;</SocType></Base></Settings>"),
         true, true},
        {"nested too deep", EAt::Bytes, kvntest::scrambledSettingFile(kvntest::deepSettingFiles(100).first().clear),
         true, true},
        {"broken XML", EAt::Bytes, truncated, true, true},
        {"larger than the reader takes", EAt::Bytes, QByteArray(int(SettingConfig::kMaxFileBytes) + 1, 'A'), true,
         true},
        {"empty", EAt::Bytes, QByteArray(), true, false},
        {"a FIFO", EAt::Fifo, QByteArray(), true, false},
        {"read without fault", EAt::Bytes, goodFile("KVN8A00"), false, false},
        {"missing", EAt::Nothing, QByteArray(), false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir installation;
        ASSERT_TRUE(installation.isValid());
        SettingConfig config(installation.path());
        if (row.at == EAt::Fifo)
            ASSERT_TRUE(kvntest::makeFifo(config.path));
        else if (row.at == EAt::Bytes)
            kvntest::writeFile(config.path, row.bytes);

        config.init();
        ASSERT_EQ(config.model.base.socType.isEmpty(), row.refused || row.at == EAt::Nothing);

        kvntest::MessageCapture log;
        config.model.base.socType = QStringLiteral("KVN3A00");
        const bool saved = config.save();
        const QStringList copies = asideCopies(installation.path());
        if (!row.kept) {
            EXPECT_TRUE(copies.isEmpty()) << copies.join(' ').toStdString();
            if (row.at == EAt::Fifo) {
                EXPECT_FALSE(saved);  // a FIFO nobody reads fails the write, as ever
                EXPECT_EQ(kvntest::fileKind(config.path), QString("FIFO"));
            } else {
                EXPECT_TRUE(saved);
                EXPECT_EQ(readSocType(installation.path()), QString("KVN3A00"));
            }
            continue;
        }
        EXPECT_TRUE(saved);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(kAsideName.match(copies.first()).hasMatch()) << copies.first().toStdString();
        const QString aside = installation.filePath(copies.first());
        EXPECT_TRUE(holds(aside, row.bytes));
        EXPECT_EQ(readSocType(installation.path()), QString("KVN3A00"));
        EXPECT_EQ(log.warning(), QStringList("Refused setting file kept: " + config.path + " moved to " + aside));

        // Once: the file now on disk is the program's own.
        config.model.base.socType = QStringLiteral("KVN5A00");
        EXPECT_TRUE(config.save());
        EXPECT_EQ(asideCopies(installation.path()), copies);
        EXPECT_EQ(readSocType(installation.path()), QString("KVN5A00"));
    }
}

// The cause lies in the one writer every save goes through, so no operation
// that saves writes over a refused file: the plain save, a reset, the lock,
// the list operations, the OTP tips, the archive import's write of what it
// adopts, an import of a setting file, and a scratch instance of the same
// folder as the archive export's worker uses.
TEST_F(RefusedSettingFile, EveryOperationThatSavesKeepsTheRefusedFileFirst)
{
    const DownloadCommand reset(CmdReset, {{"type", "0"}});
    struct Row {
        const char *what;
        std::function<bool(SettingConfig &, const QString &folder)> save;
    };
    const Row rows[] = {
        {"save", [](SettingConfig &c, const QString &) { return c.save(); }},
        {"reset", [](SettingConfig &c, const QString &) { c.reset(); return true; }},
        {"lock", [](SettingConfig &c, const QString &) { c.lockSettings(); return true; }},
        {"OTP write view tips", [](SettingConfig &c, const QString &) { c.setOTPWriteViewShowTips(true); return true; }},
        {"insert a command",
         [&](SettingConfig &c, const QString &) { return c.insertCmd2DownloadCommand(DownloadStageOpen, "", -1, reset); }},
        {"replace a stage",
         [&](SettingConfig &c, const QString &) { return c.updateBatchProdCommandList({reset}, DownloadStageClose, false); }},
        {"the archive import's write",
         [](SettingConfig &c, const QString &) {
             SettingsModel adopted;
             adopted.base.socType = "KVN3A00";
             return c.saveModel(adopted);
         }},
        {"import of a setting file in develop mode",
         [](SettingConfig &c, const QString &folder) {
             const QString imported = kvntest::writeFile(folder + "/in/good.kvnmfg", goodFile("KVN3A00"));
             return c.reloadInDevelopMode(imported) == ReloadSocChanged;
         }},
        {"saveAs onto the setting file itself", [](SettingConfig &c, const QString &) { return c.saveAs(c.path, false); }},
        {"another instance of the folder",
         [](SettingConfig &c, const QString &) {
             SettingConfig worker(c.applicationFolder);
             worker.model = c.model;
             return worker.save();
         }},
    };
    const QByteArray refused = overfullOpenStage();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir installation;
        ASSERT_TRUE(installation.isValid());
        SettingConfig config(installation.path());
        kvntest::writeFile(config.path, refused);
        config.init();
        ASSERT_TRUE(config.model.openCommands.isEmpty());

        EXPECT_TRUE(row.save(config, installation.path()));
        const QStringList copies = asideCopies(installation.path());
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(holds(installation.filePath(copies.first()), refused));
        EXPECT_FALSE(holds(config.path, refused));
        EXPECT_NE(readSocType(installation.path()), QString("<unreadable>"));
    }
}

// A refused reload of the setting file itself is a refusal like the one at
// start: the copy of the first refusal stays, the second file gets a name of
// its own beside it, and no name an earlier copy holds is ever taken over,
// even one of the very second the move happens in.
TEST_F(RefusedSettingFile, TwoRefusalsInARowKeepBothCopies)
{
    SettingConfig config(app());
    const QByteArray first = overfullOpenStage();
    kvntest::writeFile(config.path, first);
    config.init();
    ASSERT_TRUE(config.save());
    ASSERT_EQ(asideCopies(app()).size(), 1);
    const QString firstCopy = asideCopies(app()).first();

    // Copies of earlier runs under every name of the next few seconds.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList decoys;
    for (int second = 0; second < 5; ++second) {
        const QString name =
            config.path + ".refused-" + now.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (!QFileInfo::exists(name))
            decoys << kvntest::writeFile(name, "earlier copy " + QFileInfo(name).fileName().toUtf8());
    }

    const QByteArray second = kvntest::scrambledSettingFile("<Settings><Base><SocType>");  // broken
    kvntest::writeFile(config.path, second);
    EXPECT_FALSE(config.reload(config.path));
    config.model.base.socType = "KVN3A00";
    ASSERT_TRUE(config.save());

    EXPECT_TRUE(holds(app() + "/" + firstCopy, first));
    for (const QString &decoy : decoys)
        EXPECT_EQ(kvntest::readFile(decoy), "earlier copy " + QFileInfo(decoy).fileName().toUtf8()) << decoy.toStdString();
    QStringList copies = asideCopies(app());
    copies.removeOne(firstCopy);
    for (const QString &decoy : decoys)
        copies.removeOne(QFileInfo(decoy).fileName());
    ASSERT_EQ(copies.size(), 1) << copies.join(' ').toStdString();
    EXPECT_TRUE(kAsideName.match(copies.first()).hasMatch()) << copies.first().toStdString();
    EXPECT_TRUE(holds(app() + "/" + copies.first(), second));
    EXPECT_EQ(readSocType(app()), QString("KVN3A00"));

    // A file refused and then read without fault is the program's own
    // again: the next save moves nothing.
    const QStringList before = asideCopies(app());
    kvntest::writeFile(config.path, overfullOpenStage());
    EXPECT_FALSE(config.reload(config.path));
    kvntest::writeFile(config.path, goodFile("KVN8A00"));
    EXPECT_TRUE(config.reload(config.path));
    config.model.base.socType = "KVN5A00";
    ASSERT_TRUE(config.save());
    EXPECT_EQ(asideCopies(app()), before);
    EXPECT_EQ(readSocType(app()), QString("KVN5A00"));
}

// When the refused file cannot be moved aside (here its name beside it would
// be longer than the file system takes, while the writer's own temporary
// name still fits), the save fails and the file stays as it was; it stays
// refused, so the next save does not write over it either.
TEST_F(RefusedSettingFile, AFileThatCannotBeMovedAsideIsNotWrittenOver)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // 240 characters: the writer's "<name>.XXXXXX" fits in 255, the refused
    // copy's "<name>.refused-yyyyMMdd-HHmmss" does not.
    const QString target = elsewhere.filePath(QString(240, QLatin1Char('s')));
    const QByteArray refused = overfullOpenStage();
    kvntest::writeFile(target, refused);
    SettingConfig config(app());
    ASSERT_TRUE(QFile::link(target, config.path));
    config.init();
    ASSERT_TRUE(config.model.openCommands.isEmpty());

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        kvntest::MessageCapture log;
        config.model.base.socType = "KVN3A00";
        EXPECT_FALSE(config.save());
        EXPECT_TRUE(holds(target, refused));
        EXPECT_EQ(kvntest::fileKind(config.path), QString("link"));
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        ASSERT_EQ(log.critical().size(), 1);
        EXPECT_TRUE(log.critical().first().startsWith("Refused setting file " + target + " cannot be moved aside ("))
            << log.critical().first().toStdString();
    }
}

// The copy of a refused file reached through a link lies beside the file the
// link leads to, which is the file a save replaces; the link stays.
TEST_F(RefusedSettingFile, ALinkedFileIsKeptBesideItselfAndTheLinkStays)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath("shared.kvnmfg");
    const QByteArray refused = overfullOpenStage();
    kvntest::writeFile(target, refused);
    SettingConfig config(app());
    ASSERT_TRUE(QFile::link(target, config.path));
    config.init();
    config.model.base.socType = "KVN3A00";
    ASSERT_TRUE(config.save());

    EXPECT_EQ(kvntest::fileKind(config.path), QString("link"));
    EXPECT_EQ(readSocType(app()), QString("KVN3A00"));
    QStringList names = QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
    names.removeOne("shared.kvnmfg");
    EXPECT_TRUE(names.first().startsWith("shared.kvnmfg.refused-")) << names.first().toStdString();
    EXPECT_TRUE(holds(elsewhere.filePath(names.first()), refused));
}

}  // namespace
