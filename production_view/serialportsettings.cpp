/*
 * Converts port names to device paths and back, and setting texts to numbers. The data bit, parity
 * and stop bit readers look their text up through readMapped, while readBaudRate parses it. Each
 * reader writes its output only on success, so a caller's default survives a false.
 */
#include "serialportsettings.h"

#include <QMap>

#include <limits>

namespace SerialPortSettings {

namespace {

const QString dev_prefix = QStringLiteral("/dev/");

bool readMapped(const QMap<QString, int> &map, const QString &text, int *value)
{
    const auto found = map.constFind(text);
    if (found == map.constEnd())
        return false;
    *value = found.value();
    return true;
}

}  // namespace

QString portPath(const QString &name)
{
    return name.startsWith(dev_prefix) ? name : dev_prefix + name;
}

QString displayName(const QString &path)
{
    return path.startsWith(dev_prefix) ? path.mid(dev_prefix.size()) : path;
}

bool readBaudRate(const QString &text, int *baudRate)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    // Parsed as unsigned, so the upper bound is needed before the cast: 2147483647 passes, while
    // 2147483648 fits a uint but is refused instead of turning negative.
    if (!ok || value == 0 || value > static_cast<uint>(std::numeric_limits<int>::max()))
        return false;
    *baudRate = static_cast<int>(value);
    return true;
}

bool readDataBits(const QString &text, int *dataBits)
{
    static const QMap<QString, int> map{{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}};
    return readMapped(map, text, dataBits);
}

bool readParity(const QString &text, int *parity)
{
    static const QMap<QString, int> map{{"None", 0}, {"Even", 2}, {"Odd", 3}, {"Space", 4}, {"Mark", 5}};
    return readMapped(map, text, parity);
}

bool readStopBits(const QString &text, int *stopBits)
{
    static const QMap<QString, int> map{{"1", 1}, {"1.5", 3}, {"2", 2}};
    return readMapped(map, text, stopBits);
}

}  // namespace SerialPortSettings
