// Image-edit mode stopped by SIGINT or SIGTERM: the running builder is
// ended (terminated, and killed when it holds out past the stop's grace)
// together with what it started, what it wrote before is still echoed, no
// further "create-image" runs, and the program writes its stop line and
// exits with 1. A stop that comes while no builder runs starts none.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <thread>

#include <signal.h>

#include "boundedchild.h"
#include "consoletest_support.h"
#include "romconsolemode.h"
#include "tempappfolder.h"
#include "testfiles.h"

using consoletest::kEndBanner;

namespace {

const QString kStopLine = QStringLiteral("The run is stopped by a signal!");

struct SignalCase {
    const char *label;
    int signal;
};

const SignalCase kSignals[] = {{"Interrupt", SIGINT}, {"Terminate", SIGTERM}};

void PrintTo(const SignalCase &c, std::ostream *out)
{
    *out << c.label;
}

// A builder standing in for the real one, named after its descriptor
// ("a.json" -> "a"): it writes a line, leaves "<name>.ran", writes its own
// process id and that of the long sleep it starts into "<name>.pids", and
// waits for the sleep. One kind also ignores SIGTERM (so does its sleep),
// and only SIGKILL ends it.
QByteArray slowBuilder(bool ignoresTerminate)
{
    return QByteArray("#!/bin/sh\n") + (ignoresTerminate ? "trap '' TERM\n" : "")
           + "name=$(basename \"$3\" .json)\n"
             "echo \"building $name\"\n"
             "touch \"$name.ran\"\n"
             "sleep 20 &\n"
             "echo $$ $! > \"$name.pids\"\n"
             "wait\n"
             "echo \"built $name\"\n";
}

// Whether the process runs; a zombie whose parent has not collected it yet
// runs no more.
bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The state follows the command name in parentheses.
    const int close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

class ImageEditStopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        writeFile("a.json", "{}");
        writeFile("b.json", "{}");
    }

    QString writeFile(const QString &relative, const QByteArray &bytes,
                      QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) const
    {
        return kvntest::writeFile(folder.filePath(relative), bytes, permissions);
    }

    void installBuilder(const QByteArray &script) const
    {
        writeFile("tools/kvn_img_util", script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void start()
    {
        process.setWorkingDirectory(folder.path());
        process.start(folder.filePath("kvn_production_tool"),
                      {"-i", "-r", "create-image a.json", "-r", "create-image b.json"});
        ASSERT_TRUE(process.waitForStarted(10000));
        process.closeWriteChannel();
    }

    // Waits for the program to end; false when it did not within a minute.
    bool finish()
    {
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(5000);
            return false;
        }
        out += process.readAllStandardOutput();
        return true;
    }

    bool exists(const QString &relative) const { return QFileInfo::exists(folder.filePath(relative)); }

    void expectStoppedBeforeTheSecondCommand() const
    {
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1) << out.toStdString();
        EXPECT_TRUE(out.contains("[Critical] " + kStopLine.toUtf8())) << out.toStdString();
        EXPECT_TRUE(out.endsWith(kEndBanner)) << out.toStdString();
        EXPECT_FALSE(out.contains("create-image b.json")) << out.toStdString();
        EXPECT_FALSE(exists("b.ran"));
    }

    consoletest::ToolFolder folder;
    QProcess process;
    QByteArray out;
};

struct StopCase {
    const char *builderLabel;
    bool ignoresTerminate;
    SignalCase signal;
};

void PrintTo(const StopCase &c, std::ostream *out)
{
    *out << c.builderLabel << " " << c.signal.label;
}

class StopWhileBuildingTest : public ImageEditStopTest, public ::testing::WithParamInterface<StopCase>
{
};

TEST_P(StopWhileBuildingTest, EndsTheBuilderAndRunsNoFurtherCommand)
{
    const StopCase &c = GetParam();
    installBuilder(slowBuilder(c.ignoresTerminate));
    start();
    QElapsedTimer waiting;
    waiting.start();
    while (!exists("a.pids") && waiting.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(exists("a.pids"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    QElapsedTimer stopping;
    stopping.start();
    ::kill(pid_t(process.processId()), c.signal.signal);
    ASSERT_TRUE(finish()) << "the program did not end";
    // The builder alone would sleep 20 s; the stop ends it within its
    // grace, which leaves ample room on a loaded machine.
    EXPECT_LT(stopping.elapsed(), 15000) << out.toStdString();

    expectStoppedBeforeTheSecondCommand();
    // What the builder wrote before the stop reached the console.
    EXPECT_TRUE(out.contains("building a")) << out.toStdString();
    EXPECT_FALSE(out.contains("built a")) << out.toStdString();
    // Neither the builder nor the sleep it started runs on.
    QFile pids(folder.filePath("a.pids"));
    ASSERT_TRUE(pids.open(QIODevice::ReadOnly));
    const QList<QByteArray> ids = pids.readAll().simplified().split(' ');
    ASSERT_EQ(ids.size(), 2);
    for (const QByteArray &id : ids) {
        // SIGKILL is sent before the program ends; the kernel may take a
        // moment to finish the process off.
        QElapsedTimer gone;
        gone.start();
        while (isRunning(id.toLongLong()) && gone.elapsed() < 5000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(isRunning(id.toLongLong())) << "process " << id.toStdString() << " left running";
    }
}

std::vector<StopCase> stopCases()
{
    std::vector<StopCase> cases;
    for (const SignalCase &signal : kSignals) {
        cases.push_back({"EndsOnTerminate", false, signal});
        cases.push_back({"IgnoresTerminate", true, signal});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Builders, StopWhileBuildingTest, ::testing::ValuesIn(stopCases()),
                         [](const auto &info) {
                             return std::string(info.param.builderLabel) + info.param.signal.label;
                         });

class StopAsTheBuilderEndsTest : public ImageEditStopTest, public ::testing::WithParamInterface<SignalCase>
{
};

// The builder signals the program and ends at once: the stop comes as the
// builder ends or just after, and still no further command runs.
TEST_P(StopAsTheBuilderEndsTest, RunsNoFurtherCommand)
{
    installBuilder("#!/bin/sh\n"
                   "name=$(basename \"$3\" .json)\n"
                   "touch \"$name.ran\"\n"
                   "kill -" + QByteArray::number(GetParam().signal) + " $PPID\n"
                   "echo \"built $name\"\n");
    start();
    ASSERT_TRUE(finish()) << "the program did not end";
    EXPECT_TRUE(exists("a.ran"));
    expectStoppedBeforeTheSecondCommand();
}

INSTANTIATE_TEST_SUITE_P(Signals, StopAsTheBuilderEndsTest, ::testing::ValuesIn(kSignals),
                         [](const auto &info) { return std::string(info.param.label); });

// A stop that came while no builder runs: the next "create-image" does not
// start. The stop is for the whole process, so the run is a child's.
TEST(ImageEditStopBetweenCommandsTest, StartsNoFurtherBuilder)
{
    kvntest::TempAppFolder app;
    const QByteArray builder = "#!/bin/sh\ntouch \"$3.ran\"\n";
    kvntest::writeFile(app.filePath("tools/kvn_img_util"), builder,
                       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString first = kvntest::writeFile(app.filePath("a.json"), "{}");
    const QString second = kvntest::writeFile(app.filePath("b.json"), "{}");

    EXPECT_EXIT(
        {
            kvntest::boundChildProcess();
            kvntest::MessageCapture capture;
            RomCmd::RomConsoleMode::requestStop();
            const auto parser = consoletest::parsedOptions(
                {"-i", "-r", "create-image " + first, "-r", "create-image " + second});
            RomCmd::RomConsoleMode console(*parser);
            EXPECT_FALSE(console.run());
            EXPECT_TRUE(capture.critical().contains(kStopLine)) << capture.shown().join('\n').toStdString();
            kvntest::endChildProcess();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(QFileInfo::exists(first + ".ran"));
    EXPECT_FALSE(QFileInfo::exists(second + ".ran"));
}

} // namespace
