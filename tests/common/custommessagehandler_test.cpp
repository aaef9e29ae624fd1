/*
 * Exercises CustomMessageHandler and the MessageLog settings by raising Qt messages and reading
 * back what reached the log file and the echo streams. The fixture installs the handler with
 * default settings and a fixed clock, so file names and stamps are predictable. Tests log through
 * Qt's macros, or call the handler directly when they need a special type or context, and decode
 * the file with decodeLines. Handler, settings and clock are shared by the whole process, so a
 * change made in a test lasts until TearDown resets it.
 */
#include "custommessagehandler.h"
#include "scramblekeys.h"
#include "tempappfolder.h"
#include "utils.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

const QDateTime kMorning(QDate(2025, 3, 3), QTime(9, 5, 7));
const QString kLogKey = QString::fromLatin1(ScrambleKeys::kProgrammingToolLog);

class LogHandlerTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        MessageLog::configure(MessageLog::Settings());
        MessageLog::setClockForTests([] { return kMorning; });
        previous = qInstallMessageHandler(CustomMessageHandler);
    }

    void TearDown() override
    {
        // The earlier handler comes back first, so later messages no longer reach the custom one.
        // Some tests leave behind a clock that refers to their own local variables, or settings
        // that hold closed streams, and both must be replaced before the custom handler runs
        // again.
        qInstallMessageHandler(previous);
        MessageLog::setClockForTests({});
        MessageLog::configure(MessageLog::Settings());
    }

    QString logFile(const QString &day = QStringLiteral("2025-03-03"),
                    const QString &tool = QStringLiteral("kvn_manufacturing_tool")) const
    {
        return appFolder.filePath(QStringLiteral("logs/") + tool + QLatin1Char('/') + day + QStringLiteral(".log"));
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Splits a log file into (stamp, clear text) pairs, checking the line form.
    static QList<std::pair<QString, QString>> decodeLines(const QByteArray &content, const QString &key = kLogKey)
    {
        static const QRegularExpression form(QStringLiteral("^\\[(\\d\\d:\\d\\d:\\d\\d)\\]([A-Za-z0-9+/=]+)$"));
        QList<std::pair<QString, QString>> lines;
        EXPECT_TRUE(content.isEmpty() || content.endsWith('\n'));
        // Splitting empty content yields one empty element, so removing the last element is valid
        // even then and leaves no lines.
        QList<QByteArray> raw = content.split('\n');
        raw.removeLast();  // after the final line feed
        for (const QByteArray &line : raw) {
            const QRegularExpressionMatch match = form.match(QString::fromLatin1(line));
            // EXPECT is used because ASSERT needs a function that returns void. A line of the
            // wrong form is reported here and then left out of the result.
            EXPECT_TRUE(match.hasMatch()) << line.constData();
            if (match.hasMatch())
                lines.append({match.captured(1), Utils::Uncrypt(match.captured(2), key)});
        }
        return lines;
    }

    QtMessageHandler previous = nullptr;
};

TEST_F(LogHandlerTest, WritesOneStampedScrambledLinePerMessage)
{
    qDebug("abc");
    qInfo("Start %d", 1);
    qWarning() << QStringLiteral("quoted") << 2;
    // The breaks inside this text must survive decoding and yet take up only one line of the file,
    // which works because the scrambled form uses Base64 characters only.
    qCritical("line one\nline two\r\nline three");
    const QByteArray content = readAll(logFile());
    const QByteArray firstLine = content.left(content.indexOf('\n') + 1);
    // Comparing raw bytes relies on Encrypt giving the same result for the same text and key.
    EXPECT_EQ(firstLine, QByteArray("[09:05:07]") + Utils::Encrypt(QStringLiteral("[Debug] abc"), kLogKey).toLatin1() + "\n");

    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("09:05:07"), QStringLiteral("[Debug] abc")},
        {QStringLiteral("09:05:07"), QStringLiteral("[Info] Start 1")},
        {QStringLiteral("09:05:07"), QStringLiteral("[Warning] \"quoted\" 2")},
        {QStringLiteral("09:05:07"), QStringLiteral("[Critical] line one\nline two\r\nline three")},
    };
    EXPECT_EQ(decodeLines(content), expected);
}

TEST_F(LogHandlerTest, PrefixForEveryMessageType)
{
    // QtSystemMsg has the same value as QtCriticalMsg in Qt, and 7 lies outside the enumeration.
    // Qt's logging macros cannot raise type 7, so the handler is called directly for it below.
    const struct {
        QtMsgType type;
        const char *prefix;
    } cases[] = {
        {QtDebugMsg, "[Debug] "},     {QtInfoMsg, "[Info] "},   {QtWarningMsg, "[Warning] "},
        {QtCriticalMsg, "[Critical] "}, {QtSystemMsg, "[Critical] "}, {QtFatalMsg, "[Fatal] "},
        {static_cast<QtMsgType>(7), "[Unknow Message Type] "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MessageLog::levelPrefix(c.type), QLatin1String(c.prefix));

    CustomMessageHandler(static_cast<QtMsgType>(7), QMessageLogContext(), QStringLiteral("odd"));
    const auto lines = decodeLines(readAll(logFile()));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0).second, QStringLiteral("[Unknow Message Type] odd"));
}

TEST_F(LogHandlerTest, OneFilePerDayNamedByTheClockDate)
{
    QDateTime now(QDate(2025, 12, 31), QTime(23, 59, 59));
    // The clock reads the variable by reference, so assigning now moves the time between the two
    // messages. One second, from 23:59:59 to 00:00:00, must be enough to switch files, so a name
    // worked out for an earlier message cannot be reused blindly.
    MessageLog::setClockForTests([&now] { return now; });
    qInfo("before midnight");
    now = QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0));
    qInfo("after midnight");

    const auto oldDay = decodeLines(readAll(logFile(QStringLiteral("2025-12-31"))));
    const auto newDay = decodeLines(readAll(logFile(QStringLiteral("2026-01-01"))));
    ASSERT_EQ(oldDay.size(), 1);
    ASSERT_EQ(newDay.size(), 1);
    EXPECT_EQ(oldDay.at(0), std::make_pair(QStringLiteral("23:59:59"), QStringLiteral("[Info] before midnight")));
    EXPECT_EQ(newDay.at(0), std::make_pair(QStringLiteral("00:00:00"), QStringLiteral("[Info] after midnight")));
}

TEST_F(LogHandlerTest, RecreatesDeletedFolderAndAppendsToExistingFile)
{
    qInfo("one");
    // The line "one" goes with the folder. The handler must create the folder again instead of
    // relying on having done so before, and "three" shows that the new file is extended, not
    // overwritten.
    ASSERT_TRUE(QDir(appFolder.filePath(QStringLiteral("logs"))).removeRecursively());
    qInfo("two");
    qInfo("three");
    const auto lines = decodeLines(readAll(logFile()));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).second, QStringLiteral("[Info] two"));
    EXPECT_EQ(lines.at(1).second, QStringLiteral("[Info] three"));
}

TEST_F(LogHandlerTest, UnusableLogFolderDropsTheLineAndCarriesOn)
{
    // A file where the "logs" folder should be: the folder cannot be created.
    QFile blocker(appFolder.filePath(QStringLiteral("logs")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qWarning("lost");
    qInfo("also lost");
    EXPECT_FALSE(QFile::exists(logFile()));
    // The file in the way must stay empty: the lines are dropped, not written into it.
    EXPECT_EQ(readAll(blocker.fileName()), QByteArray());
}

TEST_F(LogHandlerTest, ToolFolderAndKeyComeFromSettings)
{
    MessageLog::Settings settings;
    settings.toolFolder = QStringLiteral("kvn_image_helper");
    settings.key = QString::fromLatin1(ScrambleKeys::kImageEditorLog);
    MessageLog::configure(settings);
    qInfo("editor");
    const auto lines = decodeLines(readAll(logFile(QStringLiteral("2025-03-03"), QStringLiteral("kvn_image_helper"))),
                                   QString::fromLatin1(ScrambleKeys::kImageEditorLog));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0).second, QStringLiteral("[Info] editor"));
}

TEST_F(LogHandlerTest, ConsoleEchoShowsAllButDebugWithAnEmptyLineAfterEach)
{
    FILE *echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    MessageLog::Settings settings;
    settings.echo = echo;
    MessageLog::configure(settings);

    qDebug("only in the file");
    qInfo() << "Device:" << QStringLiteral("ttyUSB0");
    qWarning("timeout value format error, default timeout value will be used.");
    qCritical("Please select device type!");

    // C requires repositioning between writing to a stream and reading from it, and the read has
    // to start at the beginning.
    std::rewind(echo);
    QByteArray shown(4096, '\0');
    shown.resize(static_cast<int>(std::fread(shown.data(), 1, static_cast<size_t>(shown.size()), echo)));
    // The settings still point at the closed stream, so nothing may be logged from here until
    // TearDown replaces them.
    std::fclose(echo);
    EXPECT_EQ(shown, QByteArray("[Info] Device: \"ttyUSB0\"\n\n"
                                "[Warning] timeout value format error, default timeout value will be used.\n\n"
                                "[Critical] Please select device type!\n\n"));
    EXPECT_EQ(decodeLines(readAll(logFile())).size(), 4);  // the file still gets every message
}

TEST_F(LogHandlerTest, MessageRaisedWhileWritingALineNeitherDeadlocksNorRecurses)
{
    // The clock is asked while the line is being written; a message from
    // there is what a toolkit warning during file handling looks like.
    int calls = 0;
    // The inner warning arrives while the outer message is still being handled, and it must be
    // dropped. Handling it would ask the clock again and raise yet another warning, so calls would
    // pass 1, while waiting for a lock the same thread already holds would never end.
    MessageLog::setClockForTests([&calls] {
        ++calls;
        qWarning("raised inside the handler");
        return kMorning;
    });
    qInfo("outer");
    EXPECT_EQ(calls, 1);
    const auto lines = decodeLines(readAll(logFile()));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0).second, QStringLiteral("[Info] outer"));
}

TEST_F(LogHandlerTest, ConcurrentLoggingKeepsEveryLineWhole)
{
    constexpr int kThreads = 8;
    constexpr int kMessages = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int m = 0; m < kMessages; ++m) {
                // Long texts make an interleaved write easy to spot.
                const QString text = QStringLiteral("thread %1 message %2 ").arg(t).arg(m) + QString(200, QChar('a' + t));
                if (m % 2 == 0)
                    qInfo().noquote() << text;
                else
                    qWarning().noquote() << text;
            }
        });
    }
    // The file may be read only after the threads have finished, or lines could still be missing.
    for (std::thread &thread : threads)
        thread.join();

    // The threads write in no fixed order, so the texts are compared as sets. A set hides
    // duplicates, which is why the line count, 8 * 150 = 1200, is checked as well.
    QSet<QString> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int m = 0; m < kMessages; ++m) {
            expected.insert(QString::fromLatin1(m % 2 == 0 ? "[Info] " : "[Warning] ") +
                            QStringLiteral("thread %1 message %2 ").arg(t).arg(m) + QString(200, QChar('a' + t)));
        }
    }
    const auto lines = decodeLines(readAll(logFile()));
    QSet<QString> seen;
    for (const auto &line : lines)
        seen.insert(line.second);
    EXPECT_EQ(lines.size(), kThreads * kMessages);
    EXPECT_EQ(seen, expected);
}

// Reads back everything written to a temporary stream.
QByteArray streamContent(FILE *stream)
{
    std::rewind(stream);
    // At most 8192 bytes are returned; longer output would be cut off.
    QByteArray content(8192, '\0');
    content.resize(static_cast<int>(std::fread(content.data(), 1, static_cast<size_t>(content.size()), stream)));
    return content;
}

// The image editor's echo, into the two streams.
void echoBareTextTo(FILE *out, FILE *err)
{
    // Starting from default settings keeps the log file in its default folder with its default
    // key. Closing the two streams remains the test's job.
    MessageLog::Settings settings;
    settings.echoStyle = MessageLog::EEchoStyle::BareTextSplit;
    settings.echo = out;
    settings.errorEcho = err;
    MessageLog::configure(settings);
}

TEST_F(LogHandlerTest, BareEchoSplitsOutputAndErrorsByLevel)
{
    FILE *out = std::tmpfile();
    FILE *err = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(err, nullptr);
    echoBareTextTo(out, err);

    qDebug("debug text");
    qInfo().noquote() << QStringLiteral("MESSAGE#FILE#/tmp/a b.bin#MESSAGE");
    qWarning("warning text");
    qCritical("critical text");
    // An unknown type goes to the error stream together with critical messages. Debug, info and
    // warning texts go to the output stream; the other echo style leaves debug out.
    CustomMessageHandler(static_cast<QtMsgType>(7), QMessageLogContext(), QStringLiteral("odd text"));

    EXPECT_EQ(streamContent(out), QByteArray("debug text\nMESSAGE#FILE#/tmp/a b.bin#MESSAGE\nwarning text\n"));
    EXPECT_EQ(streamContent(err), QByteArray("critical text\nodd text\n"));
    std::fclose(out);
    std::fclose(err);
    EXPECT_EQ(decodeLines(readAll(logFile())).size(), 5);  // the file still gets every message
}

// The programming tool acts on whole lines of the editor's output: a message
// carrying a name with line breaks stays on one line of the echo, and only a
// child program's output, which keeps its names to their lines, is echoed
// with its own lines. The file keeps every text as it was.
TEST_F(LogHandlerTest, BareEchoKeepsEachMessageToOneLine)
{
    FILE *out = std::tmpfile();
    FILE *err = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(err, nullptr);
    echoBareTextTo(out, err);

    // The text after the first line feed looks like a complete message line of its own, so an
    // unescaped break would let part of a name pass for a message.
    const QString name = QStringLiteral("fw\nMESSAGE#SRKHASH#24;0xdeadbeef#MESSAGE\r\n.bin\x1b[0m");
    // Without noquote, QDebug would quote and escape the name itself, and the handler's own
    // escaping would not be tested.
    qInfo().noquote() << QStringLiteral("File ") + name + QStringLiteral(" create success!");
    qWarning().noquote() << name;
    qCritical().noquote() << name;
    const QMessageLogContext child(nullptr, 0, nullptr, MessageLog::kChildOutputCategory);
    // With the child category the text is echoed unchanged: the backslash and n stay two
    // characters and the real line feed stays a break. The echo still adds its own line feed, so
    // the output ends in \r\n\n.
    CustomMessageHandler(QtInfoMsg, child, QStringLiteral("fw[0] path is a\\nb\nDone!\r\n"));

    // Line feeds and carriage returns become two visible characters each, while the 0x1b byte
    // passes through as it is.
    const QByteArray shown = "fw\\nMESSAGE#SRKHASH#24;0xdeadbeef#MESSAGE\\r\\n.bin\x1b[0m";
    EXPECT_EQ(streamContent(out), "File " + shown + " create success!\n" + shown + "\nfw[0] path is a\\nb\nDone!\r\n\n");
    EXPECT_EQ(streamContent(err), shown + "\n");
    std::fclose(out);
    std::fclose(err);
    const auto lines = decodeLines(readAll(logFile()));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1).second, QStringLiteral("[Warning] ") + name);
}

TEST_F(LogHandlerTest, BareEchoComesEvenWhenTheLogFolderIsUnusable)
{
    QFile blocker(appFolder.filePath(QStringLiteral("logs")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FILE *out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    MessageLog::Settings settings;
    settings.echoStyle = MessageLog::EEchoStyle::BareTextSplit;
    // No error stream is set here, so the critical text has nowhere to go and must not turn up in
    // the output stream instead.
    settings.echo = out;
    MessageLog::configure(settings);
    qInfo("still shown");
    qCritical("no error stream: dropped quietly");
    EXPECT_EQ(streamContent(out), QByteArray("still shown\n"));
    std::fclose(out);
}

TEST_F(LogHandlerTest, SourcePrefixNamesFileLineAndFunctionForAllButInfo)
{
    MessageLog::Settings settings;
    settings.sourceInPrefix = true;
    MessageLog::configure(settings);
    const QMessageLogContext context("pages/page.cpp", 42, "void Page::check()", "default");
    const struct {
        QtMsgType type;
        const char *prefix;
    } cases[] = {
        {QtDebugMsg, "[Debug][pages/page.cpp:42:void Page::check()] "},
        {QtInfoMsg, "[Info] "},
        {QtWarningMsg, "[Warning][pages/page.cpp:42:void Page::check()] "},
        {QtCriticalMsg, "[Critical][pages/page.cpp:42:void Page::check()] "},
        {QtFatalMsg, "[Fatal][pages/page.cpp:42:void Page::check()] "},
        {static_cast<QtMsgType>(7), "[Unknow Message Type][pages/page.cpp:42:void Page::check()] "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MessageLog::sourcePrefix(c.type, context), QLatin1String(c.prefix));
    EXPECT_EQ(MessageLog::sourcePrefix(QtWarningMsg, QMessageLogContext()), QStringLiteral("[Warning][:0:] "));

    // The logging macros would fill in their own source position, so the handler is given the
    // prepared context directly.
    CustomMessageHandler(QtWarningMsg, context, QStringLiteral("w"));
    CustomMessageHandler(QtInfoMsg, context, QStringLiteral("i"));
    const auto lines = decodeLines(readAll(logFile()));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).second, QStringLiteral("[Warning][pages/page.cpp:42:void Page::check()] w"));
    EXPECT_EQ(lines.at(1).second, QStringLiteral("[Info] i"));
}

using LogHandlerDeathTest = LogHandlerTest;

TEST_F(LogHandlerDeathTest, FatalMessageEndsTheProcessAfterItsLineIsWritten)
{
    // Forked child: it shares this test's application folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The child process inherits the handler, clock and settings through the fork and writes its
    // line before it dies; the parent then reads that line from the shared folder. The empty
    // pattern matches whatever the child prints, so only the death itself is checked here.
    EXPECT_DEATH(qFatal("cannot go on"), "");
    const auto lines = decodeLines(readAll(logFile()));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0).second, QStringLiteral("[Fatal] cannot go on"));
}

}  // namespace
