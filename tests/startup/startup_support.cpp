/*
 * Copies a built program into a temporary folder, starts it there as a child process and reads
 * back its traces. GuiFolder owns the files, and GuiRun writes the dialog answers into that folder
 * before it starts the program with environment variables pointing to them. Tests then poll the
 * decoded log through waitUntil, so the folder must outlive the run.
 */
#include "startup_support.h"

#include "scramblekeys.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QElapsedTimer>

namespace startuptest {

GuiFolder::GuiFolder(const QString &builtProgram)
{
    if (!dir.isValid())
        return;
    programPath = dir.filePath(QFileInfo(builtProgram).fileName());
    // Mode 0777 for the folder, so that another user can create logs in it; the program gets 0755
    // with the two write bits masked out.
    const QFileDevice::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    valid = QFile::copy(builtProgram, programPath)
            && QFile::setPermissions(programPath, everyone & ~(QFile::WriteGroup | QFile::WriteOther))
            && QFile::setPermissions(dir.path(), everyone);
}

bool GuiFolder::writeFile(const QString &name, const QByteArray &content) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written = file.write(content) == content.size();
    file.close();
    // Files made here belong to the test's user; a program run under another uid could not append
    // to its dialog log without these bits.
    return written && file.setPermissions(file.permissions() | QFile::ReadOther | QFile::WriteOther);
}

QByteArray GuiFolder::readFile(const QString &name) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList GuiFolder::logLines() const
{
    QStringList lines;
    const QDir logs(filePath(QStringLiteral("logs/kvn_manufacturing_tool")));
    const QString key = QString::fromLatin1(ScrambleKeys::kProgrammingToolLog);
    for (const QString &name : logs.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
        QFile file(logs.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n')) {
            // Only the text after the first ']' is scrambled: "[stamp]abc" has stampEnd 6 and
            // passes on "abc". Pieces without a bracket, such as the empty one after the last
            // newline, are skipped.
            const int stampEnd = line.indexOf(']');
            if (stampEnd > 0)
                lines << Utils::Uncrypt(QString::fromLatin1(line.mid(stampEnd + 1)), key);
        }
    }
    return lines;
}

QStringList GuiFolder::dialogRequests() const
{
    const QString text = QString::fromUtf8(readFile(QStringLiteral("dialog_log.txt")));
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

GuiRun::GuiRun(const GuiFolder &folder, const RunOptions &options)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (options.display)
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    else
        environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Every box and dialog is answered from the file (none given: cancelled)
    // and recorded, so no run ever waits for a person.
    folder.writeFile(QStringLiteral("dialog_answers.txt"), options.dialogAnswers.join(QLatin1Char('\n')).toUtf8());
    // Empties the request log, so that a second run in the same folder does not report the first
    // one's dialogs.
    folder.writeFile(QStringLiteral("dialog_log.txt"), QByteArray());
    environment.insert(QStringLiteral("KVN_TEST_DIALOG_ANSWERS"), folder.answersPath());
    environment.insert(QStringLiteral("KVN_TEST_DIALOG_LOG"), folder.dialogLogPath());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());

    // The first word is what gets started: with a wrapper that is setpriv or prlimit, and the
    // program's path becomes its last argument. Without one it is the program itself.
    QStringList arguments = options.wrapper;
    arguments << folder.program();
    const QString program = arguments.takeFirst();
    process.start(program, arguments);
    isStarted = process.waitForStarted(30000);
}

GuiRun::~GuiRun()
{
    // A program still showing its window would not end by itself, so it is killed and reaped here.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(30000);
    }
}

bool GuiRun::waitForExit(int timeoutMs)
{
    return process.waitForFinished(timeoutMs);
}

bool GuiRun::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The condition is asked once more, because the program may have met it between the last
        // check and its end.
        if (process.state() == QProcess::NotRunning || timer.elapsed() > timeoutMs)
            return condition();
        // Serves as the pause between polls, and also lets QProcess notice the exit without an
        // event loop.
        process.waitForFinished(50);
    }
    return true;
}

// Reads VmHWM, which the kernel gives in kB: "2048 kB" becomes 2097152 bytes. The result is -1
// once the process is gone. setpriv and prlimit exec the program, so the process id stays the
// right one.
qint64 GuiRun::peakResidentBytes() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

QString windowShownLine(const QString &title)
{
    return QStringLiteral("[Info] Main window shown: ") + title;
}

}  // namespace startuptest
