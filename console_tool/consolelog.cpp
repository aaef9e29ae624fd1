/*
 * Sets the log's echo stream first, then routes Qt's messages to it.
 */
#include "consolelog.h"

#include "custommessagehandler.h"

void installConsoleLogHandler(FILE *echo)
{
    MessageLog::Settings settings;
    settings.echo = echo;
    MessageLog::configure(settings);
    qInstallMessageHandler(CustomMessageHandler);
}
