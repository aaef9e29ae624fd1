/*
 * Parses command lines in process with the tool's own option definitions, and runs the built
 * program as a child process from a temporary folder. A ToolFolder puts the program and its
 * instruction file there when constructed, so a test checks isValid() before calling run(). Each
 * run() fills a ToolResult, whose messages() cuts standard output into pieces a test can compare.
 */
#include "consoletest_support.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

#include "consoleoptions.h"

namespace consoletest {

std::unique_ptr<QCommandLineParser> parsedOptions(const QStringList &arguments, bool *ok)
{
    auto parser = std::make_unique<QCommandLineParser>();
    ConsoleOptions::defineOptions(*parser, QString());
    const bool parsed = parser->parse(ConsoleOptions::fixUpArguments(QStringList{QStringLiteral("tool")} + arguments));
    if (ok)
        *ok = parsed;
    return parser;
}

QStringList ToolResult::messages() const
{
    // Every console message is followed by an empty line.
    QStringList out = QString::fromLocal8Bit(this->out).split(QStringLiteral("\n\n"));
    // Output that ends with the separator leaves an empty last piece: "a\n\nb\n\n" splits into
    // "a", "b" and "". Empty output gives an empty list the same way.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

ToolFolder::ToolFolder()
{
    if (!m_dir.isValid())
        return;
    const QString program = m_dir.filePath(QStringLiteral("kvn_production_tool"));
    // A hard link is as good as a copy (the program finds its folder through
    // the path it was started by) and costs nothing.
    if (::link(KVN_PRODUCTION_TOOL_PATH, program.toLocal8Bit().constData()) != 0
        && !QFile::copy(QStringLiteral(KVN_PRODUCTION_TOOL_PATH), program))
        return;
    m_valid = QFile::copy(QStringLiteral(KVN_CONSOLE_INSTRUCTION_PATH),
                          m_dir.filePath(QStringLiteral("console_instruction")));
}

ToolResult ToolFolder::run(const QStringList &arguments, int timeoutMs) const
{
    ToolResult result;
    QProcess process;
    process.setWorkingDirectory(path());
    process.start(m_dir.filePath(QStringLiteral("kvn_production_tool")), arguments);
    if (!process.waitForStarted(timeoutMs))
        return result;
    process.closeWriteChannel();
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    // A program ended by a signal, as by the kill above, has no exit code of its own; -1 keeps it
    // apart from a normal exit with 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace consoletest
