// Start-up of both builds of the graphical programming tool, run as programs:
// no display, files it cannot read, a locked setting file, and a user who is
// not root.
#include "boundedchild.h"
#include "hostilesettingfiles.h"
#include "settingconfig.h"
#include "startup_support.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include <unistd.h>

namespace {

using startuptest::GuiFolder;
using startuptest::GuiRun;
using startuptest::RunOptions;
using startuptest::windowShownLine;

struct Build {
    const char *name;
    const char *program;
    const char *title;
};

const Build kDevelop{"Develop", KVN_DEVELOP_GUI, "Korvane Programmer"};
const Build kProduction{"Production", KVN_PRODUCTION_GUI, "Korvane Manufacturing Util"};

const QString kNotice = QStringLiteral(
    "Korvane Manufacturing Tool can not launched because DISPLAY can not be found.\n"
    "Please ensure desktop environment is exist and correspond with current user environment.\n");

void PrintTo(const Build &build, std::ostream *out)
{
    *out << build.name;
}

std::string buildName(const ::testing::TestParamInfo<Build> &info)
{
    return info.param.name;
}

bool containsLineStartingWith(const QStringList &lines, const QString &start)
{
    for (const QString &line : lines) {
        if (line.startsWith(start))
            return true;
    }
    return false;
}

class EachBuild : public ::testing::TestWithParam<Build>
{
};

TEST_P(EachBuild, WithoutADisplayItEndsAtOnceWithTheNoticeOnStandardErrorAndInTheLog)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/xmessage")))
        GTEST_SKIP() << "the notice is written only where /usr/bin/xmessage exists (x11-utils)";
    GuiFolder folder(QString::fromLatin1(GetParam().program));
    ASSERT_TRUE(folder.isValid());
    RunOptions options;
    options.display = false;
    GuiRun run(folder, options);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForExit());
    EXPECT_TRUE(run.exitedNormally());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(run.standardError()), kNotice + QLatin1Char('\n'));

    const QStringList log = folder.logLines();
    EXPECT_EQ(log, QStringList{QStringLiteral("[Info] ") + kNotice});
    EXPECT_TRUE(folder.dialogRequests().isEmpty());
}

TEST_P(EachBuild, UnreadableConfigurationAndSettingFilesGiveDefaultsAndTheWindowStillOpens)
{
    const Build build = GetParam();
    GuiFolder folder(QString::fromLatin1(build.program));
    ASSERT_TRUE(folder.isValid());
    static const char ini[] = "\x01\xff[Base\nLanguage=\x80\x81\n=\n[[[\n";
    static const char settings[] = "\x9c\x00\xfe not a setting file \x00\x01";
    const QByteArray garbageIni(ini, sizeof(ini) - 1);
    const QByteArray garbageSettings(settings, sizeof(settings) - 1);
    ASSERT_TRUE(folder.writeFile(QStringLiteral("config.ini"), garbageIni));
    ASSERT_TRUE(folder.writeFile(SettingConfig::xml_name, garbageSettings));

    GuiRun run(folder, RunOptions());
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(run.waitUntil([&]() { return folder.logLines().contains(windowShownLine(build.title)); }))
        << folder.logLines().join(QLatin1Char('\n')).toStdString();

    const QStringList log = folder.logLines();
    EXPECT_TRUE(containsLineStartingWith(log, QStringLiteral("[Warning] config.ini")))
        << log.join(QLatin1Char('\n')).toStdString();
    const QStringList settingWarnings =
        log.filter(QStringLiteral("[Warning] ")).filter(SettingConfig::xml_name).filter(QStringLiteral("read failed"));
    EXPECT_EQ(settingWarnings.size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(folder.readFile(QStringLiteral("config.ini")), garbageIni);
    EXPECT_EQ(folder.readFile(SettingConfig::xml_name), garbageSettings);
    // Run as root with a display: no permission warning (the window may have
    // boxes of its own about an empty configuration).
    EXPECT_TRUE(folder.dialogRequests().filter(QStringLiteral("LinuxRuleNoteDlg")).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("[Info] \r\nKVN Manufacturing Tool Start! Version:  0.6.0 \r\n")));
}

INSTANTIATE_TEST_SUITE_P(Builds, EachBuild, ::testing::Values(kDevelop, kProduction), buildName);

// Starts the build with a hostile setting file and checks what a refused
// setting file gives: the window within windowMs, one warning naming the
// refusal, the file left as it was. Returns the program's peak memory, read
// while it still runs (0 when the window never showed).
qint64 expectWindowDespite(const Build &build, const kvntest::HostileSettingFile &file, const RunOptions &options,
                           int windowMs)
{
    SCOPED_TRACE(file.name);
    GuiFolder folder(QString::fromLatin1(build.program));
    EXPECT_TRUE(folder.isValid());
    const QByteArray scrambled = kvntest::scrambledSettingFile(file.clear);
    EXPECT_TRUE(folder.writeFile(SettingConfig::xml_name, scrambled));

    GuiRun run(folder, options);
    EXPECT_TRUE(run.started());
    EXPECT_TRUE(
        run.waitUntil([&]() { return folder.logLines().contains(windowShownLine(build.title)); }, windowMs))
        << folder.logLines().join(QLatin1Char('\n')).toStdString();
    if (!run.isRunning()) {
        ADD_FAILURE() << "the program ended";
        return 0;
    }
    const qint64 peak = run.peakResidentBytes();
    const QStringList log = folder.logLines();
    EXPECT_EQ(log.filter(QStringLiteral("[Warning]"))
                  .filter(QStringLiteral("settingconfig.kvnmfg read failed: ") + file.refusal)
                  .size(),
              1)
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(folder.readFile(SettingConfig::xml_name), scrambled);
    return peak;
}

std::string buildAndFileName(const ::testing::TestParamInfo<std::tuple<Build, int>> &info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param));
}

// A setting file nested tens of thousands of elements deep overflowed the
// stack of the tree parser at every start, also when a strict XML reader
// would stop at an error before the depth; now it is refused before it is
// parsed, like any broken file: defaults, a log line, the file left alone.
const QList<kvntest::HostileSettingFile> &deepFiles()
{
    static const QList<kvntest::HostileSettingFile> files = kvntest::deepSettingFiles();
    return files;
}

class DeepSettingFile : public ::testing::TestWithParam<std::tuple<Build, int>>
{
};

TEST_P(DeepSettingFile, GivesDefaultsAndTheWindowStillOpens)
{
    expectWindowDespite(std::get<0>(GetParam()), deepFiles().at(std::get<1>(GetParam())), RunOptions(), 60000);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, DeepSettingFile,
    ::testing::Combine(::testing::Values(kDevelop, kProduction), ::testing::Range(0, int(deepFiles().size()))),
    buildAndFileName);

// A setting file of 8 MB that refers millions of times to one entity of 4,000
// characters ended both builds with std::bad_alloc at every start (or held
// gigabytes for a minute): now it is refused at the entity's declaration.
// The window shows within 40 s and under 1 GiB, and the file is left alone.
// A program that would take gigabytes is stopped at 3 GiB.
const QList<kvntest::HostileSettingFile> &expandingFiles()
{
    static const QList<kvntest::HostileSettingFile> files = kvntest::expandingSettingFiles();
    return files;
}

class ExpandingSettingFile : public ::testing::TestWithParam<std::tuple<Build, int>>
{
};

TEST_P(ExpandingSettingFile, GivesDefaultsAndTheWindowStillOpensWithinBoundedMemory)
{
    RunOptions options;
    if (kvntest::addressSpaceCanBeBounded())
        options.wrapper = QStringList{QStringLiteral("prlimit"), QStringLiteral("--as=%1").arg(qint64(3) << 30),
                                      QStringLiteral("--")};
    const qint64 peak =
        expectWindowDespite(std::get<0>(GetParam()), expandingFiles().at(std::get<1>(GetParam())), options, 40000);
    EXPECT_LT(peak, qint64(1) << 30);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, ExpandingSettingFile,
    ::testing::Combine(::testing::Values(kDevelop, kProduction), ::testing::Range(0, int(expandingFiles().size()))),
    buildAndFileName);

class LockedSettingFile : public ::testing::Test
{
protected:
    void prepare(GuiFolder &folder)
    {
        SettingConfig settings(folder.path());
        settings.lockSettings();
        ASSERT_TRUE(QFile::exists(folder.filePath(SettingConfig::xml_name)));
        ASSERT_TRUE(folder.writeFile(SettingConfig::image_util_name, "{}"));
        // The develop window installs the translation config.ini asks for
        // before the warning is shown: English, the texts expected here.
        ASSERT_TRUE(folder.writeFile(QStringLiteral("config.ini"), "[Base]\nLanguage=1\n"));
    }
    static bool isLocked(const GuiFolder &folder)
    {
        SettingConfig settings(folder.path());
        settings.init();
        return settings.isLocked();
    }
};

TEST_F(LockedSettingFile, TheDevelopBuildWarnsOnceOverItsWindowThenResetsIt)
{
    GuiFolder folder(QString::fromLatin1(kDevelop.program));
    ASSERT_TRUE(folder.isValid());
    prepare(folder);
    ASSERT_TRUE(isLocked(folder));

    RunOptions options;
    options.dialogAnswers = QStringList{QStringLiteral("Ok")};
    GuiRun run(folder, options);
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(run.waitUntil([&]() {
        return !folder.dialogRequests().filter(QStringLiteral("Clear Configuration Warning")).isEmpty()
               && !QFile::exists(folder.filePath(SettingConfig::image_util_name))
               && !isLocked(folder);
    }));
    EXPECT_EQ(folder.dialogRequests().filter(QStringLiteral("Clear Configuration Warning")),
              QStringList{QStringLiteral("warning\tClear Configuration Warning\tThe configuration is locked and "
                                         "will be reset right row in develop mode!")});
    EXPECT_FALSE(QFile::exists(folder.filePath(SettingConfig::image_util_name)));
    EXPECT_FALSE(isLocked(folder));
    // The window came first and is still there.
    EXPECT_TRUE(folder.logLines().contains(windowShownLine(kDevelop.title)));
    EXPECT_TRUE(run.isRunning());
}

TEST_F(LockedSettingFile, TheProductionBuildWorksOnItAsItIs)
{
    GuiFolder folder(QString::fromLatin1(kProduction.program));
    ASSERT_TRUE(folder.isValid());
    prepare(folder);

    GuiRun run(folder, RunOptions());
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(run.waitUntil([&]() { return folder.logLines().contains(windowShownLine(kProduction.title)); }));
    EXPECT_TRUE(folder.dialogRequests().filter(QStringLiteral("Clear Configuration Warning")).isEmpty());
    EXPECT_TRUE(QFile::exists(folder.filePath(SettingConfig::image_util_name)));
    EXPECT_TRUE(isLocked(folder));
}

// A user who is not root: setpriv drops to "nobody". Only possible as root.
class NotRoot : public ::testing::TestWithParam<Build>
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to run the program as another user";
        setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            GTEST_SKIP() << "setpriv is not installed";
    }
    RunOptions asNobody(const QString &answer) const
    {
        RunOptions options;
        options.wrapper = QStringList{setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                      QStringLiteral("--clear-groups")};
        options.dialogAnswers = QStringList{answer};
        return options;
    }
    QString setpriv;
};

const QString kPermissionRequest = QStringLiteral("dialog\tPermission Warning\tLinuxRuleNoteDlg");

TEST_P(NotRoot, QuitAfterTheConfigurationLoadedEndsWithoutAWindow)
{
    GuiFolder folder(QString::fromLatin1(GetParam().program));
    ASSERT_TRUE(folder.isValid());
    GuiRun run(folder, asNobody(QStringLiteral("Quit")));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForExit());
    EXPECT_TRUE(run.exitedNormally());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(folder.dialogRequests(), QStringList{kPermissionRequest});

    const QStringList log = folder.logLines();
    // The SoC database's exclude list is read last of the configuration.
    EXPECT_TRUE(containsLineStartingWith(log, QStringLiteral("[Info] Exclude Soc Name List: ")))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(log.contains(windowShownLine(QString::fromLatin1(GetParam().title))));
}

TEST_P(NotRoot, StillContinueOpensTheWindow)
{
    GuiFolder folder(QString::fromLatin1(GetParam().program));
    ASSERT_TRUE(folder.isValid());
    GuiRun run(folder, asNobody(QStringLiteral("Still Continue")));
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(run.waitUntil(
        [&]() { return folder.logLines().contains(windowShownLine(QString::fromLatin1(GetParam().title))); }))
        << folder.logLines().join(QLatin1Char('\n')).toStdString();
    // The warning comes before anything the window asks.
    EXPECT_EQ(folder.dialogRequests().value(0), kPermissionRequest);
    EXPECT_EQ(folder.dialogRequests().filter(QStringLiteral("LinuxRuleNoteDlg")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Builds, NotRoot, ::testing::Values(kDevelop, kProduction), buildName);

}  // namespace
