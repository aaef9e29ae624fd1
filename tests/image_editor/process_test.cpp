// The built programs run from a private application folder: the editor's
// exit statuses and its log, and the log handler of a real process.
#include "editormessageline.h"
#include "scramblekeys.h"
#include "testfiles.h"
#include "utils.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the built programs as child processes and checks what a caller can observe: exit code,
// standard output and error, the dialogs they log and their scrambled log file. ProgramFolder puts
// a program into a temporary folder under a chosen name; run() waits for its end and returns a
// ProgramRun, while tests that need a living window call start() and poll the output themselves.
// The fixtures build a new folder per test, so files do not pass from one test to another, but
// several runs inside one test share the same logs.
struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::NormalExit;
    QByteArray out;
    QByteArray err;
};

// An application folder holding a link to one built program.
class ProgramFolder
{
public:
    ProgramFolder(const char *program, const QString &name)
    {
        path = dir.filePath(name);
        // This is a hard link because on Linux Qt finds the application folder through
        // /proc/self/exe, which would lead a symbolic link back to its target. A hard link cannot
        // cross file systems, hence the copy as fallback; QFile::copy carries the permissions
        // over, so the copy can still be executed.
        valid = dir.isValid() && (::link(program, path.toLocal8Bit().constData()) == 0 ||
                                  QFile::copy(QString::fromLocal8Bit(program), path));
    }

    // Starts the program with the test's environment: no display, dialogs
    // logged to "dialogs.log" in the folder.
    void start(QProcess &process, const QStringList &arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KVN_TEST_DIALOG_LOG"), dir.filePath(QStringLiteral("dialogs.log")));
        // Without it the toolkit warns, and the warning is echoed too.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        // QProcess reads the environment when it starts the child, so this has to come before
        // start().
        process.setProcessEnvironment(environment);
        process.start(path, arguments);
    }

    ProgramRun run(const QStringList &arguments) const
    {
        QProcess process;
        start(process, arguments);
        ProgramRun result;
        // The wait also collects both output channels, so a child that writes a lot does not stall
        // on a full pipe.
        if (!process.waitForFinished(60000)) {
            process.kill();
            // Reaps the killed child, so that the status and output read below are final.
            // ADD_FAILURE is used because a fatal assertion cannot stand in a function that
            // returns a value.
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end";
        }
        result.exitCode = process.exitCode();
        result.status = process.exitStatus();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    // The clear texts of today's log lines of the editor.
    QStringList logLines() const
    {
        // The folder name is the same for both fixtures: the log probe's lines are read from
        // "kvn_image_helper" too.
        const QByteArray content = kvntest::readFile(dir.filePath(
            QStringLiteral("logs/kvn_image_helper/") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
            QStringLiteral(".log")));
        // The time stands in clear and the rest must be Base64 characters: "[12:34:56]QUJD"
        // captures "QUJD". A message written in clear would fail on its first space or bracket.
        static const QRegularExpression form(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\]([A-Za-z0-9+/=]*)$"));
        QStringList lines;
        for (const QByteArray &line : content.split('\n')) {
            // The newline that ends the last line leaves an empty piece after the split.
            if (line.isEmpty())
                continue;
            const QRegularExpressionMatch match = form.match(QString::fromLatin1(line));
            EXPECT_TRUE(match.hasMatch()) << line.constData();
            // A line of the wrong form has already been reported, yet it still adds an entry, so
            // the positions in the list keep matching the file.
            lines << ::Utils::Uncrypt(match.captured(1), QString::fromLatin1(ScrambleKeys::kImageEditorLog));
        }
        return lines;
    }

    QString dialogs() const { return QString::fromUtf8(kvntest::readFile(dir.filePath(QStringLiteral("dialogs.log")))); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    // A constructor cannot hold a fatal assertion, so the tests assert this before they run
    // anything.
    bool isValid() const { return valid; }

private:
    // Owns the folder and removes it on destruction, with the program, logs and dialogs in it;
    // read them while this object lives.
    QTemporaryDir dir;
    QString path;
    bool valid = false;
};

class EditorProcess : public ::testing::Test
{
protected:
    ProgramFolder folder{KVN_IMAGE_HELPER_PATH, QStringLiteral("kvn_image_helper")};
};

class LogProcess : public ::testing::Test
{
protected:
    ProgramFolder folder{KVN_LOG_PROBE_PATH, QStringLiteral("log_probe")};
};

}  // namespace

TEST_F(EditorProcess, UnknownSocEndsWith255AndNoWindow)
{
    ASSERT_TRUE(folder.isValid());
    // KVN8A00 is a SoC the editor opens with in later tests, so the first row shows that the
    // lookup minds upper and lower case.
    for (const char *soc : {"kvn8a00", "KVN1234", "OnlyOTP"}) {
        SCOPED_TRACE(soc);
        const ProgramRun run = folder.run({QStringLiteral("--soc"), QLatin1String(soc), QStringLiteral("--language"),
                                    QStringLiteral("EN")});
        EXPECT_EQ(run.status, QProcess::NormalExit);
        // An exit status keeps 8 bits on Unix, so a program returning -1 is seen as 255 as well.
        EXPECT_EQ(run.exitCode, 255);
        // The three runs share one dialogs.log, so the comparison is with its end. A line holds
        // kind, title and text, separated by tabs.
        EXPECT_TRUE(folder.dialogs().endsWith(QStringLiteral("warning\tError\tCan not find the SoC: ") +
                                              QLatin1String(soc) + QLatin1Char('\n')))
            << folder.dialogs().toStdString();
    }
}

TEST_F(EditorProcess, OptionErrorsEndWith1AndTheParsersMessage)
{
    ASSERT_TRUE(folder.isValid());
    const struct {
        QStringList arguments;
        const char *message;
    } rows[] = {
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"--help"}, "Unknown option 'help'."},
        {{"--soc"}, "Missing value after '--soc'."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.message);
        const ProgramRun run = folder.run(row.arguments);
        // Status 1 keeps a bad command line apart from an unknown SoC, which ends with 255.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(row.message)) << run.err.constData();
    }
    // Checked once after the loop, since the file would hold a dialog from any of the three runs.
    EXPECT_TRUE(folder.dialogs().isEmpty());
}

TEST_F(EditorProcess, StartLineIsEchoedAndLoggedScrambled)
{
    ASSERT_TRUE(folder.isValid());
    // "none" is no known SoC, so the program ends by itself after the start line. The space in the
    // path shows that arguments are quoted one by one.
    const ProgramRun run = folder.run({QStringLiteral("--soc"), QStringLiteral("none"), QStringLiteral("--path"),
                                QStringLiteral("/tmp/a b.bin")});
    EXPECT_EQ(run.exitCode, 255);
    const QString program = folder.filePath(QStringLiteral("kvn_image_helper"));
    const QString start = QStringLiteral("KVN Image Helper Start! Args: (\"%1\", \"--soc\", \"none\", \"--path\", "
                                         "\"/tmp/a b.bin\")")
                              .arg(program);
    EXPECT_EQ(run.out, (start + QLatin1Char('\n')).toLocal8Bit());
    // The file adds the level "[Info] ", which the echo on standard output lacks; comparing whole
    // lists also proves that nothing else was logged.
    EXPECT_EQ(folder.logLines(), QStringList({QStringLiteral("[Info] ") + start}));
}

// The editor echoes its arguments; a file name that holds a message line
// must not make that echo a message the programming tool acts on.
TEST_F(EditorProcess, FileNameHoldingAMessageMakesNoMessageOfTheStartLine)
{
    ASSERT_TRUE(folder.isValid());
    const QString name = QStringLiteral("fw MESSAGE#SRKHASH#24;0x1#MESSAGE.bin");
    const ProgramRun run = folder.run({QStringLiteral("--soc"), QStringLiteral("none"), QStringLiteral("--path"), name});
    EXPECT_EQ(run.exitCode, 255);
    // Without these two checks the test could pass for the wrong reason: an echo that was missing
    // or had lost the name would hold no message either.
    ASSERT_TRUE(run.out.startsWith("KVN Image Helper Start! Args: (")) << run.out.constData();
    ASSERT_TRUE(run.out.contains(name.toLocal8Bit())) << run.out.constData();
    EditorMessageLine::Reader reader;
    EXPECT_TRUE(reader.feedMessages(run.out).isEmpty());
    EditorMessageLine::Message message;
    // What finish() hands back is parsed as well, so the result does not rest on feedMessages()
    // alone.
    EXPECT_FALSE(EditorMessageLine::parse(reader.finish(), &message));
}

// A FIFO named as the firmware is refused unopened: the window shows and its
// event loop runs at once instead of waiting in open() for a writer.
TEST_F(EditorProcess, FirmwareThatIsAFifoShowsTheWindowAtOnce)
{
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("firmware.bin"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess process;
    folder.start(process, {QStringLiteral("--soc"), QStringLiteral("KVN8A00"), QStringLiteral("--language"),
                           QStringLiteral("EN"), QStringLiteral("--type"), QStringLiteral("boot_image"),
                           QStringLiteral("--path"), fifo});
    ASSERT_TRUE(process.waitForStarted(10000));
    // An editor that waited in open() for a writer would never show its
    // window: nobody ever writes to this FIFO.
    QByteArray out;
    bool windowShown = false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(50);
        // Output is gathered over the rounds because the marker may arrive split between two
        // reads.
        out += process.readAllStandardOutput();
        if (out.contains("Main window shown: ")) {
            windowShown = true;
            break;
        }
    }
    // Nobody holds the FIFO open: a writer that does not wait finds no reader.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    // Opening a FIFO for writing with O_NONBLOCK fails when no process has it open for reading;
    // success would mean the editor holds it. The check must come before kill(), which would close
    // the editor's descriptors.
    EXPECT_LT(writer, 0);
    if (writer >= 0)
        ::close(writer);
    // Taken before kill(), after which the state would no longer tell whether the editor had
    // stayed alive on its own.
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(10000);
    ASSERT_TRUE(windowShown) << out.constData();
    EXPECT_TRUE(running);
    EXPECT_TRUE(folder.dialogs().contains(QStringLiteral("warning\tError\tOpen file failed: ") + fifo))
        << folder.dialogs().toStdString();
}

// The last descriptor is read back when the window opens; one of 1.9 GB is
// refused by its size: the window shows and the program never holds it.
TEST_F(EditorProcess, DescriptorOfNearlyTwoGigabytesIsRefusedUnread)
{
    ASSERT_TRUE(folder.isValid());
    // Just below the largest 32-bit int, 2147483647, so the refusal cannot come from a size that
    // overflowed. It is about 1855468 KiB, well above the 1048576 KiB allowed for the peak below.
    constexpr qint64 kSize = 1900LL * 1000 * 1000;
    const QString descriptor = folder.filePath(QStringLiteral("imageutil.json"));
    {
        // The inner block closes the file before the editor starts.
        QFile file(descriptor);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(kSize));  // sparse
    }
    QProcess process;
    folder.start(process, {QStringLiteral("--soc"), QStringLiteral("KVN8A00"), QStringLiteral("--language"),
                           QStringLiteral("EN"), QStringLiteral("--type"), QStringLiteral("boot_image")});
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000 && process.state() == QProcess::Running && !out.contains("Main window shown: ")) {
        process.waitForReadyRead(50);
        out += process.readAllStandardOutput();
    }
    // The most memory the program ever held, in KiB.
    qint64 peakKiB = -1;
    // Read while the process still exists, because its /proc entry is gone once it has been
    // reaped. The value is a peak, so a buffer already freed would still count.
    const QByteArray status = kvntest::readFile(QStringLiteral("/proc/%1/status").arg(process.processId()));
    for (const QByteArray &line : status.split('\n')) {
        // From "VmHWM:   51200 kB", mid(6) drops the label, trimmed() leaves "51200 kB" and the
        // first piece gives 51200.
        if (line.startsWith("VmHWM:"))
            peakKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    process.kill();
    process.waitForFinished(10000);
    ASSERT_TRUE(out.contains("Main window shown: ")) << out.constData();
    // If the status could not be read the value is still -1, which would pass the upper bound by
    // itself.
    EXPECT_GT(peakKiB, 0);
    EXPECT_LT(peakKiB, 1024 * 1024) << "the descriptor was read";
    EXPECT_TRUE(folder.dialogs().contains(QStringLiteral("warning\tError\t%1 is too large: %2 bytes, at most %3 bytes")
                                              .arg(descriptor)
                                              .arg(kSize)
                                              .arg(16 * 1024 * 1024)))
        << folder.dialogs().toStdString();
    // The refused descriptor must also be left as it was, not truncated or written anew.
    EXPECT_EQ(QFileInfo(descriptor).size(), kSize);
}

TEST_F(EditorProcess, UnwritableLogFolderStillEchoes)
{
    ASSERT_TRUE(folder.isValid());
    // A plain file under the folder's name stops the folder from being created even for root, whom
    // permission bits would not stop.
    kvntest::writeFile(folder.filePath(QStringLiteral("logs")), "not a folder");
    const ProgramRun run = folder.run({QStringLiteral("--soc"), QStringLiteral("none")});
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_TRUE(run.out.startsWith("KVN Image Helper Start! Args: (")) << run.out.constData();
    EXPECT_TRUE(run.out.endsWith("\"--soc\", \"none\")\n")) << run.out.constData();
}

TEST_F(LogProcess, LevelsSplitBetweenOutputAndErrorWithTheSourceInTheFile)
{
    ASSERT_TRUE(folder.isValid());
    const ProgramRun run = folder.run({QStringLiteral("debug:d one"), QStringLiteral("info:MESSAGE#FILE#/tmp/x.bin#MESSAGE"),
                                QStringLiteral("warning:w three"), QStringLiteral("critical:c four")});
    EXPECT_EQ(run.exitCode, 0);
    // Warnings go to standard output with the lower levels, and the critical message goes to
    // standard error. The echo has no prefix, so the MESSAGE line comes out unchanged.
    EXPECT_EQ(run.out, QByteArray("d one\nMESSAGE#FILE#/tmp/x.bin#MESSAGE\nw three\n"));
    EXPECT_EQ(run.err, QByteArray("c four\n"));

    const QStringList lines = folder.logLines();
    // Fatal, because at() below must not be called with an index beyond the list.
    ASSERT_EQ(lines.size(), 4);
    // Matches, for example, "[Debug][log_probe.cpp:20:int main(int, char **)] d one". The optional
    // space allows for compilers that spell the signature "char**".
    static const QRegularExpression located(
        QStringLiteral("^\\[(Debug|Warning|Critical)\\]\\[[^:\\]]*log_probe\\.cpp:\\d+:int main\\(int, char ?\\*\\*\\)\\] (.*)$"));
    // Index 1 is left out: the info line carries no source position.
    for (int i : {0, 2, 3})
        EXPECT_TRUE(located.match(lines.at(i)).hasMatch()) << lines.at(i).toStdString();
    EXPECT_TRUE(lines.at(0).endsWith("] d one"));
    EXPECT_EQ(lines.at(1), "[Info] MESSAGE#FILE#/tmp/x.bin#MESSAGE");
    EXPECT_TRUE(lines.at(3).startsWith("[Critical]["));
}

TEST_F(LogProcess, FatalMessageIsEchoedAndWrittenBeforeTheAbort)
{
    ASSERT_TRUE(folder.isValid());
    const ProgramRun run = folder.run({QStringLiteral("info:before"), QStringLiteral("fatal:cannot go on"),
                                QStringLiteral("info:never")});
    // A fatal message ends in abort(), which QProcess reports as a crash, so the exit code is not
    // compared.
    EXPECT_EQ(run.status, QProcess::CrashExit);
    EXPECT_EQ(run.out, QByteArray("before\n"));
    EXPECT_TRUE(run.err.startsWith("cannot go on\n")) << run.err.constData();
    const QStringList lines = folder.logLines();
    // Two lines and no third: the fatal one reached the file before the abort, and the argument
    // after it was not handled.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(1).startsWith("[Fatal]["));
    EXPECT_TRUE(lines.at(1).endsWith("] cannot go on"));
}
