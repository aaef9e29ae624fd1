#pragma once

// Runs a build of the graphical programming tool from a private application
// folder and reads back what it left: exit status, standard error, decoded
// log lines and the dialog requests the dialog seam recorded.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace startuptest {

class GuiFolder
{
public:
    // Copies the built program into a fresh folder open to every user (the
    // non-root runs write their logs there).
    explicit GuiFolder(const QString &builtProgram);
    bool isValid() const { return valid; }
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    QString program() const { return programPath; }

    bool writeFile(const QString &name, const QByteArray &content) const;
    QByteArray readFile(const QString &name) const;
    // Every line of the tool's log files, decoded ("[Info] ...").
    QStringList logLines() const;
    // Lines of the dialog seam's request log ("kind<TAB>title<TAB>text").
    QStringList dialogRequests() const;

    QString answersPath() const { return filePath(QStringLiteral("dialog_answers.txt")); }
    QString dialogLogPath() const { return filePath(QStringLiteral("dialog_log.txt")); }

private:
    QTemporaryDir dir;
    QString programPath;
    bool valid = false;
};

struct RunOptions {
    bool display = true;                // DISPLAY set (to a display nobody serves: offscreen)
    QStringList dialogAnswers;          // answers of the dialog seam, in order
    QStringList wrapper;                // e.g. setpriv and its options before the program
};

class GuiRun
{
public:
    GuiRun(const GuiFolder &folder, const RunOptions &options);
    ~GuiRun();
    GuiRun(const GuiRun &) = delete;
    GuiRun &operator=(const GuiRun &) = delete;

    bool started() const { return isStarted; }
    // Waits for the program to end by itself.
    bool waitForExit(int timeoutMs = 60000);
    int exitCode() const { return process.exitCode(); }
    bool exitedNormally() const { return process.exitStatus() == QProcess::NormalExit; }
    QByteArray standardError() { return process.readAllStandardError(); }
    // Polls until condition holds, the program ends, or the time is up.
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 60000);
    bool isRunning() const { return process.state() != QProcess::NotRunning; }
    // The most memory the running program has held (its resident peak).
    qint64 peakResidentBytes() const;

private:
    QProcess process;
    bool isStarted = false;
};

// The log line the tool writes once its main window is on the screen.
QString windowShownLine(const QString &title);

}  // namespace startuptest
