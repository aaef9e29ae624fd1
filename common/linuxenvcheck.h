#pragma once

#include <QString>

// The environment check the graphical programming tool runs first thing in
// main(), before any application object exists.
namespace LinuxEnv {

enum EEnvResult {
    EnvReady = 0,     // a display is available and the process runs as root
    EnvNoDisplay = 1, // no display: the program cannot show a window
    EnvNotRoot = 2,   // a display, but USB and serial ports may be out of reach
};

// The two-line notice written when no display is found.
QString noDisplayNotice();

// Writes the notice at info level through the message handler and to standard
// error, when the desktop tools (xmessage) are installed; else nothing.
void reportNoDisplay(bool xmessageExists);

}  // namespace LinuxEnv

// Asks the shell for DISPLAY and the user id. Without a display it writes the
// notice (through a temporary core application, so the log handler finds the
// application folder) and answers EnvNoDisplay; otherwise EnvReady or
// EnvNotRoot. argc and argv only build that temporary application.
int checkLinuxEnv(int &argc, char **argv);
