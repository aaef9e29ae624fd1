// Boot-loader firmware: the pre-load that "-f" asks for before the command
// list, and the "load-blfw" command. Neither is available in this build yet:
// the pre-load does nothing and the command is refused.

#include "romconsolemode.h"

#include <QDebug>

namespace RomCmd {

void RomConsoleMode::loadFirmware()
{
    if (!isLoadFirmware)
        return;
    qWarning() << "Firmware pre-load is not available, the commands run on the device as it is.";
}

bool RomConsoleMode::loadBootloaderFirmware(const QStringList &parts)
{
    qCritical() << "Command is not exist!" << " Command: " << parts.first();
    return false;
}

} // namespace RomCmd
