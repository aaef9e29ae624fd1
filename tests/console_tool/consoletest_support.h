#ifndef KVN_CONSOLETEST_SUPPORT_H
#define KVN_CONSOLETEST_SUPPORT_H

// Helpers of the console tool tests: messages captured in process, a
// parser filled from a command line, and runs of the built program from a
// private application folder.

#include <QByteArray>
#include <QCommandLineParser>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

#include <gtest/gtest.h>

#include "messagecapture.h"
#include "simdevice.h"
#include "simptyserver.h"
#include "testfiles.h"
#include "qtprinters.h"

namespace consoletest {

using MessageCapture = kvntest::MessageCapture;

// The last line of every run of the program.
inline const QByteArray kEndBanner = "[Info] \r\nKVN Manufacturing Tool End! Version:  0.6.0 \r\n\n\n";

// A parser with the tool's options that has parsed "tool" + arguments after
// the tool's own fix-up (the parser's errors are not fatal here).
std::unique_ptr<QCommandLineParser> parsedOptions(const QStringList &arguments, bool *ok = nullptr);

struct ToolResult {
    int exitCode = -1;
    bool finished = false;
    QByteArray out;  // standard output
    QByteArray err;  // standard error
    // Standard output cut into the console's messages ("[Info] text").
    QStringList messages() const;
};

// An application folder of its own holding the program and its help file.
class ToolFolder
{
public:
    ToolFolder();
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    ToolResult run(const QStringList &arguments, int timeoutMs = 30000) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// The built program in its own folder against a simulated device served
// on a pseudo terminal: the fixture the process tests share.
class ToolOnSimPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(pty.start()) << pty.errorString();
        pty.setIdleCompletionMs(kSimLoadQuietMs);
    }

    // "-p" with the device's port, the options, then one "-r" per command.
    QStringList toolArguments(const QStringList &options, const QStringList &commands) const
    {
        QStringList out{QStringLiteral("-p"), pty.slavePath()};
        out += options;
        for (const QString &command : commands)
            out << QStringLiteral("-r") << command;
        return out;
    }

    // A file under the application folder; folders are made as needed.
    QString writeFile(const QString &relative, const QByteArray &bytes) const
    {
        return kvntest::writeFile(folder.filePath(relative), bytes);
    }

    SimDevice device;
    SimPtyServer pty{device};
    ToolFolder folder;
};

} // namespace consoletest

#endif // KVN_CONSOLETEST_SUPPORT_H
