// The environment check's shell runs: answers as the shell gives them,
// bounded waits, and a missing or failing shell that answers nothing.
#include "linuxenvcheck.h"
#include "linuxenvdetecthelper.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "../bootrom/logcapture.h"

namespace {

// A stand-in shell that ignores "-c command" and prints `answer`.
class FakeShell
{
public:
    // The file is closed before its first run so that the buffered script is written out, and it
    // needs the execute permission to be started as a program.
    explicit FakeShell(const QByteArray &script)
    {
        // The temporary directory already exists here, although it is declared after path, because
        // members are constructed before the constructor body runs.
        path = dir.filePath(QStringLiteral("shell"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path;

private:
    // Removes the script together with the directory when the object goes, so a FakeShell must
    // outlive the checks that run it.
    QTemporaryDir dir;
};

// Swaps the shell for the length of a scope. The setting is static and so shared by all helpers;
// the real-shell test makes no such guard and depends on this destructor having put the setting
// back.
class ShellForTests
{
public:
    ShellForTests(const QString &program, int waitMs) { LinuxEnvDetectHelper::setShellForTests(program, waitMs); }
    ~ShellForTests() { LinuxEnvDetectHelper::setShellForTests(QString(), 0); }
};

// One script serves both checks, so root and display are two readings of the same printed answer.
struct AnswerCase {
    const char *name;
    QByteArray script;
    bool root;
    bool display;
};

class ShellAnswers : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(ShellAnswers, RootOnlyForExactlyZeroAndDisplayForAnyText)
{
    const AnswerCase &answerCase = GetParam();
    // Declared before the guard, so the override ends before the script is deleted.
    FakeShell shell(answerCase.script);
    ShellForTests use(shell.path, 5000);
    LinuxEnvDetectHelper helper;
    EXPECT_EQ(helper.checkUserRootRule(), answerCase.root);
    EXPECT_EQ(helper.checkDisplayEnv(), answerCase.display);
}

// The doubled backslashes leave the escapes for the shell's printf to turn into tab, line end or
// NUL. Blanks around the answer are ignored, and the text is cut at the first NUL, so "\000:0" is
// empty and means no display. The comparison is by text, not by number: "00" is not root. Output
// from a command that exits with 127 is dropped even though it is not blank.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShellAnswers,
    ::testing::Values(AnswerCase{"Zero", "printf 0", true, true},
                      AnswerCase{"ZeroWithLineEndAndBlanks", "printf ' \\t0\\n\\n'", true, true},
                      AnswerCase{"ZeroBeforeNul", "printf '0\\000junk'", true, true},
                      AnswerCase{"DoubleZero", "printf 00", false, true},
                      AnswerCase{"OrdinaryUser", "echo 1000", false, true},
                      AnswerCase{"NothingButBlanks", "printf ' \\n'", false, false},
                      AnswerCase{"NulFirst", "printf '\\000:0'", false, false},
                      // A command that is not there: the shell's complaint is no answer.
                      AnswerCase{"FailingCommand", "echo 'sh: 1: id: not found'; exit 127", false, false}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

TEST(LinuxEnvDetectHelper, TheRealShellSeesThisProcesssDisplayAndUser)
{
    const QByteArray saved = qgetenv("DISPLAY");
    LinuxEnvDetectHelper helper;
    // A child process inherits the environment as it is when it starts, so the same helper must
    // see both changes, which a remembered answer would not show.
    qputenv("DISPLAY", ":42");
    EXPECT_TRUE(helper.checkDisplayEnv());
    qunsetenv("DISPLAY");
    EXPECT_FALSE(helper.checkDisplayEnv());
    // A null value means the variable was not set before, and then it stays unset instead of
    // becoming an empty one.
    if (!saved.isNull())
        qputenv("DISPLAY", saved);
    EXPECT_EQ(helper.checkUserRootRule(), ::geteuid() == 0);
}

TEST(LinuxEnvDetectHelper, AMissingShellMeansNoDisplayAndNoRootAndSaysWhy)
{
    LogCapture log;
    ShellForTests use(QStringLiteral("/nonexistent/bash"), 5000);
    LinuxEnvDetectHelper helper;
    EXPECT_FALSE(helper.checkDisplayEnv());
    EXPECT_FALSE(helper.checkUserRootRule());
    const QStringList warnings = log.warning();
    // One warning per check, in the order of the calls: display first, then user. The assertion
    // also guards the indexed reads below.
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.at(0).contains(QStringLiteral("/nonexistent/bash -c echo $DISPLAY")));
    EXPECT_TRUE(warnings.at(0).contains(QStringLiteral("could not start")));
    EXPECT_TRUE(warnings.at(1).contains(QStringLiteral("id -u")));
}

TEST(LinuxEnvDetectHelper, AShellThatHangsIsStoppedAfterTheWait)
{
    LogCapture log;
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    QElapsedTimer timer;
    timer.start();
    // The shell writes its own process id, then exec turns that same process into the sleep. The
    // id in the file is therefore the one that has to be stopped, with no separate child left
    // over.
    const QString answer = LinuxEnvDetectHelper::shellAnswer(
        QStringLiteral("/bin/sh"), QStringLiteral("echo $$ > '%1'; exec sleep 30").arg(pidFile), 300);
    EXPECT_TRUE(answer.isEmpty());
    // Generous for a slow machine, yet well below the 30 seconds the sleep would take if the wait
    // had no bound.
    EXPECT_LT(timer.elapsed(), 10000);
    ASSERT_EQ(log.warning().size(), 1);
    EXPECT_TRUE(log.warning().first().contains(QStringLiteral("no answer within 300 ms")));

    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = static_cast<pid_t>(file.readAll().trimmed().toInt());
    // An unreadable number becomes 0, and kill(0, 0) would ask about the test's own process group
    // instead of the shell.
    ASSERT_GT(pid, 0);
    // Killed and reaped: no such process any more.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(LinuxEnv, TheNoDisplayNoticeIsLoggedAsItsTwoLinesOnlyWhereXmessageExists)
{
    {
        // The inner scope ends this capture before the second one starts.
        LogCapture log;
        LinuxEnv::reportNoDisplay(false);
        EXPECT_TRUE(log.info().isEmpty());
    }
    LogCapture log;
    LinuxEnv::reportNoDisplay(true);
    // The notice is a single log entry with both lines in it, so the expected list has one
    // element.
    EXPECT_EQ(log.info(), QStringList{QStringLiteral(
                              "Korvane Manufacturing Tool can not launched because DISPLAY can not be found.\n"
                              "Please ensure desktop environment is exist and correspond with current user "
                              "environment.\n")});
}

}  // namespace
