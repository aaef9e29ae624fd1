// kvn_production_tool: programs one device from a script through the boot
// ROM. Exit status 0 when everything asked for succeeded, 1 when the options
// are bad, no device could be selected or opened, or a command failed.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>

#include <memory>

#include "consolelog.h"
#include "consoleoptions.h"
#include "romconsolemode.h"

int main(int argc, char *argv[])
{
    installConsoleLogHandler(stdout);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ConsoleOptions::Version));
    QCommandLineParser parser;
    ConsoleOptions::initCommandLineParser(app, parser);

    bool succeeded = false;
    {
        // The driver closes the device when it goes, before the end banner.
        RomCmd::RomConsoleMode console(parser);
        succeeded = console.run();
    }
    qInfo() << "\r\nKVN Manufacturing Tool End! Version: " << ConsoleOptions::Version << "\r\n";
    return succeeded ? 0 : 1;
}
