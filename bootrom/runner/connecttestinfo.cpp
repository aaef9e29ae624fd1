/*
 * Small rules of the connect test without state of their own: naming a device, completing a port
 * path, ordering versions and building firmware names.
 */
#include "connecttestinfo.h"

#include <QStringList>

namespace RomCmd {

QString connectDeviceId(const QVariant &device, EDeviceType type)
{
    // Types other than DeviceUart are read as UsbInfo; a variant that holds something else then
    // gives an empty path.
    if (type == DeviceUart)
        return device.value<SerialPortInfo>().portName;
    return device.value<UsbInfo>().devicePath;
}

QString normalisedPortName(const QString &portName)
{
    static const QString devPrefix = QStringLiteral("/dev/");
    return portName.startsWith(devPrefix) ? portName : devPrefix + portName;
}

int compareVersionNumbers(const QString &left, const QString &right)
{
    const QStringList a = left.split(QLatin1Char('.'));
    const QStringList b = right.split(QLatin1Char('.'));
    const int parts = qMax(a.size(), b.size());
    for (int i = 0; i < parts; ++i) {
        // Numbers of any length compare by value; a part that is not a
        // number counts as 0 rather than making the order depend on text.
        const qulonglong x = i < a.size() ? a.at(i).trimmed().toULongLong() : 0;
        const qulonglong y = i < b.size() ? b.at(i).trimmed().toULongLong() : 0;
        // The first differing part decides: "1.10" against "1.9" gives 1 because 10 > 9, while
        // "1.2" and "1.2.0" run through all three parts and are equal.
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString bootLoaderFirmwareSocName(const QString &socEntryName)
{
    // replace() changes the string in place, hence the copy.
    QString name = socEntryName;
    return name.replace(QLatin1Char('/'), QLatin1Char('_'));
}

QString bootLoaderFirmwareFileName(const QString &socEntryName, bool isSigned)
{
    return bootLoaderFirmwareSocName(socEntryName).toLower()
           + (isSigned ? QStringLiteral("_blfw_signed.bin") : QStringLiteral("_blfw_unsigned.bin"));
}

}  // namespace RomCmd
