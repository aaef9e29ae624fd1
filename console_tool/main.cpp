// kvn_production_tool: programs one device from a script through the boot
// ROM. Exit status 0 when everything asked for succeeded, 1 when the options
// are bad (an argument outside every option among them), no device could be
// selected or opened, the firmware asked for did not start, a command failed
// or the run was stopped by a signal.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>

#include <cstring>
#include <memory>

#include <signal.h>

#include "consolelog.h"
#include "consoleoptions.h"
#include "romconsolemode.h"
#include "waitinterrupt.h"

namespace {

void stopOnSignal(int)
{
    RomCmd::RomConsoleMode::requestStop();
}

// SIGINT and SIGTERM stop the run the way the views stop one: the transfer
// ends after its packet, the port closes, the end banner is written and the
// exit status is 1. A wait for the device in progress (acknowledge,
// response, data, an erase, a device that talks without end) and the
// firmware pre-load's pauses end at once rather than at their time-outs; an
// image builder that runs is ended and no further command starts.
void installStopHandlers()
{
    if (!RomCmd::WaitInterrupt::enable())
        qWarning() << "A stop by signal will wait for the device's time-out!";
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = stopOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    installConsoleLogHandler(stdout);
    installStopHandlers();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ConsoleOptions::Version));
    QCommandLineParser parser;
    if (!ConsoleOptions::initCommandLineParser(app, parser))
        return 1;

    bool succeeded = false;
    {
        // The driver closes the device when it goes, before the end banner.
        RomCmd::RomConsoleMode console(parser);
        succeeded = console.run();
    }
    qInfo() << "\r\nKVN Manufacturing Tool End! Version: " << ConsoleOptions::Version << "\r\n";
    return succeeded ? 0 : 1;
}
