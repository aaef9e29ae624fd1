/*
 * Describes the editor's log in one settings value and makes it the process-wide Qt message
 * handler.
 */
#include "editorlog.h"

#include "builderoutput.h"
#include "scramblekeys.h"

#include <cstdio>

namespace ImageEditor {

MessageLog::Settings logSettings()
{
    MessageLog::Settings settings;
    settings.toolFolder = QStringLiteral("kvn_image_helper");
    settings.key = QString::fromLatin1(ScrambleKeys::kImageEditorLog);
    settings.echoStyle = MessageLog::EEchoStyle::BareTextSplit;
    settings.echo = stdout;
    settings.errorEcho = stderr;
    settings.sourceInPrefix = true;
    settings.fileText = BuilderOutput::hideKekWords;
    return settings;
}

void installLogHandler()
{
    // Configured first, so that no message reaches the handler before its settings are in place.
    MessageLog::configure(logSettings());
    qInstallMessageHandler(CustomMessageHandler);
}

}  // namespace ImageEditor
