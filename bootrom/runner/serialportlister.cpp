/*
 * Builds the port list afresh on each call, so a port plugged in between two calls appears in the
 * second result.
 */
#include "serialportlister.h"

#include <QSerialPortInfo>
#include <QtGlobal>

namespace RomCmd {

const char *const ExtraSerialPortsVariable = "KVN_EXTRA_SERIAL_PORTS";

QStringList serialPortNames()
{
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports)
        names << port.portName();
    const QString extra = qEnvironmentVariable(ExtraSerialPortsVariable);
    // Skipping empty parts keeps an unset variable or a doubled colon from adding a nameless port.
    for (const QString &path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!names.contains(path))
            names << path;
    }
    return names;
}

}  // namespace RomCmd
