// Image-edit mode ("-i"): its commands hand the image work to the builder
// program. Not available in this build yet: every command is refused.

#include "romconsolemode.h"

#include <QDebug>

namespace RomCmd {

bool RomConsoleMode::runCommands4ImageEdit()
{
    for (const QString &command : qAsConst(commandList)) {
        qCritical() << "Command is not exist!" << " Command: " << command;
        qCritical() << "Run command failed!" << " command: " << command;
        return false;
    }
    return true;
}

} // namespace RomCmd
