/*
 * Answers questions about the environment by running one shell command for each and reading what
 * it prints. The two checks copy the shared shell setting under a mutex and hand it to
 * shellAnswer, which itself uses no shared state. A failed run and an empty answer look the same
 * to them, so a failure counts as no display or not root.
 */
#include "linuxenvdetecthelper.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStringList>

namespace {

struct ShellSetting {
    QString program = QStringLiteral("/bin/bash");
    int waitMs = LinuxEnvDetectHelper::ShellWaitMs;
};

QMutex &shellMutex()
{
    static QMutex mutex;
    return mutex;
}

ShellSetting &shellSetting()
{
    static ShellSetting setting;
    return setting;
}

ShellSetting currentShell()
{
    // The lock covers only the copy, so a shell run that takes long never holds up another thread
    // at this mutex.
    QMutexLocker lock(&shellMutex());
    return shellSetting();
}

QString describe(const QString &program, const QString &command)
{
    return QStringLiteral("\"%1 -c %2\"").arg(program, command);
}

}  // namespace

LinuxEnvDetectHelper::LinuxEnvDetectHelper(QObject *parent)
    : QObject(parent)
{
}

bool LinuxEnvDetectHelper::checkDisplayEnv()
{
    const ShellSetting shell = currentShell();
    // With DISPLAY unset, echo prints a bare newline, which shellAnswer trims to an empty text.
    return !shellAnswer(shell.program, QStringLiteral("echo $DISPLAY"), shell.waitMs).isEmpty();
}

bool LinuxEnvDetectHelper::checkUserRootRule()
{
    const ShellSetting shell = currentShell();
    return shellAnswer(shell.program, QStringLiteral("id -u"), shell.waitMs) == QLatin1String("0");
}

QString LinuxEnvDetectHelper::shellAnswer(const QString &program, const QString &command, int waitMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList{QStringLiteral("-c"), command}, QIODevice::ReadWrite);
    if (!process.waitForStarted(waitMs)) {
        qWarning().noquote() << QStringLiteral("Environment check %1 could not start: %2")
                                    .arg(describe(program, command), process.errorString());
        process.kill();
        process.waitForFinished(waitMs);
        return QString();
    }
    if (!process.waitForFinished(waitMs)) {
        qWarning().noquote() << QStringLiteral("Environment check %1 gave no answer within %2 ms and was stopped")
                                    .arg(describe(program, command))
                                    .arg(waitMs);
        process.kill();
        // kill() only sends the signal; this wait lets the process end before QProcess is
        // destroyed. The call can therefore last up to three times waitMs: start, answer and this
        // wait.
        process.waitForFinished(waitMs);
        return QString();
    }

    // Must come before close(), after which the output can no longer be read; exit status and exit
    // code stay available.
    QByteArray answer = process.readAll().trimmed();
    const int nul = answer.indexOf('\0');
    if (nul >= 0)
        answer.truncate(nul);
    process.close();

    // The exit code has a meaning only after a normal exit, so the status is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // A missing command ("id: command not found") must not pass for an answer.
        qWarning().noquote() << QStringLiteral("Environment check %1 failed with exit code %2: %3")
                                    .arg(describe(program, command))
                                    .arg(process.exitCode())
                                    .arg(QString::fromLatin1(answer));
        return QString();
    }
    return QString::fromLatin1(answer);
}

void LinuxEnvDetectHelper::setShellForTests(const QString &program, int waitMs)
{
    QMutexLocker lock(&shellMutex());
    // An empty program restores both defaults and waitMs is then ignored.
    shellSetting() = program.isEmpty() ? ShellSetting() : ShellSetting{program, waitMs};
}
