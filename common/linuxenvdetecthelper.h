#pragma once

#include <QObject>
#include <QString>

// Asks the login shell about the desktop session before any window exists:
// whether a display is set and whether the process runs as root. Each
// question is one short shell run whose waits are bounded, so a shell that
// hangs or is missing never stops the program from starting; such a run
// answers nothing and says why in the log.
class LinuxEnvDetectHelper : public QObject
{
    Q_OBJECT
public:
    // Upper bound of each of the two waits of a shell run (start, then end).
    static constexpr int ShellWaitMs = 30000;

    explicit LinuxEnvDetectHelper(QObject *parent = nullptr);

    // True when the shell reports a non-empty DISPLAY.
    bool checkDisplayEnv();
    // True when the shell reports user id 0.
    bool checkUserRootRule();

    // Runs `program -c command` with standard output and error merged and
    // returns its answer trimmed at both ends, as ASCII up to the first NUL.
    // A program that does not start, does not end within waitMs (it is then
    // killed) or ends with a failure answers an empty text, and the cause is
    // logged as a warning.
    static QString shellAnswer(const QString &program, const QString &command, int waitMs);

    // Tests only: the shell program and the wait of checkDisplayEnv and
    // checkUserRootRule; an empty program restores "/bin/bash" and ShellWaitMs.
    static void setShellForTests(const QString &program, int waitMs);
};
