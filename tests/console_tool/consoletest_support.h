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

#include "messagecapture.h"
#include "qtprinters.h"

namespace consoletest {

using MessageCapture = kvntest::MessageCapture;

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

} // namespace consoletest

#endif // KVN_CONSOLETEST_SUPPORT_H
