/*
 * Converts between the texts on screen and the numbers behind them, with no widget and no changing
 * state, so a result depends on the arguments alone. Keys use decimal, while IDs for display and
 * for custom names use hexadecimal. The filter for arriving USB devices reads both fields through
 * parseIdField, where 0 stands for unreadable text. The serial record never fails as a whole: a
 * setting that does not read gets its own default.
 */
#include "devicedocklogic.h"

#include "utils.h"

#include <QMap>

namespace DevelopViews {
namespace DeviceDockLogic {

QString socKey(int vid, int pid)
{
    return QStringLiteral("%1#%2").arg(vid).arg(pid);
}

bool parseSocKey(const QString &key, int &vid, int &pid)
{
    // "23063#1" gives two parts; "23063" or "1#2#3" gives another count and is refused.
    const QStringList parts = key.split(QLatin1Char('#'));
    if (parts.size() != 2)
        return false;
    bool vidOk = false;
    bool pidOk = false;
    const int v = parts[0].toInt(&vidOk, 10);
    const int p = parts[1].toInt(&pidOk, 10);
    if (!vidOk || !pidOk)
        return false;
    // Written only once both parts have parsed, so a false return leaves the caller's values
    // untouched.
    vid = v;
    pid = p;
    return true;
}

QString usbIdText(int id)
{
    // The unsigned value keeps a minus sign out of the text. Four is a minimum width: 1 gives
    // "0x0001", 0x12345 gives "0x12345".
    return QStringLiteral("0x%1").arg(uint(id) & 0xFFFFFFFFu, 4, 16, QLatin1Char('0'));
}

QString customSocName(const QString &ref, int vid, int pid)
{
    return QStringLiteral("%1_VID%2_PID%3")
        .arg(ref)
        .arg(uint(vid), 4, 16, QLatin1Char('0'))
        .arg(uint(pid), 4, 16, QLatin1Char('0'));
}

uint32_t parseIdField(const QString &text)
{
    bool ok = false;
    const uint64_t value = Utils::parseHex(text, &ok);
    return ok && value <= 0xFFFFFFFFu ? uint32_t(value) : 0;
}

bool isUsbDeviceListed(const UsbInfo &info, const QString &vidField, const QString &pidField, bool otpOnly)
{
    const uint32_t vid = parseIdField(vidField);
    const uint32_t pid = parseIdField(pidField);
    // A zero field blocks this match, so unreadable fields do not list a device whose IDs are 0.
    if (vid != 0 && pid != 0 && uint32_t(info.vendorId) == vid && uint32_t(info.productId) == pid)
        return true;
    // The product ID plays no part here: with 0x5a17 in the VID field, every product of that
    // vendor is listed.
    return otpOnly && uint32_t(info.vendorId) == vid;
}

SerialPortInfo serialPortRecord(const QString &portText, const QString &baudText, const QString &dataBitsText,
                                const QString &parityText, const QString &stopBitsText, bool *baudOk)
{
    SerialPortInfo port;
    port.portName = portText.startsWith(QLatin1String("/dev/")) ? portText : QStringLiteral("/dev/") + portText;
    bool ok = false;
    const uint baud = baudText.toUInt(&ok, 10);
    port.baudRate = ok ? int(baud) : 115200;
    if (baudOk)
        *baudOk = ok;
    const int dataBits = dataBitsText.toInt();
    port.dataBits = (dataBits >= 5 && dataBits <= 8) ? dataBits : 8;
    static const QMap<QString, int> parities{
        {QStringLiteral("None"), 0}, {QStringLiteral("Even"), 2}, {QStringLiteral("Odd"), 3},
        {QStringLiteral("Space"), 4}, {QStringLiteral("Mark"), 5}};
    port.parity = parities.value(parityText, 0);
    static const QMap<QString, int> stopBits{
        {QStringLiteral("1"), 1}, {QStringLiteral("1.5"), 3}, {QStringLiteral("2"), 2}};
    // These are codes and not amounts: "1.5" maps to 3 and "2" to 2. An unknown text gives 1.
    port.stopBits = stopBits.value(stopBitsText, 1);
    return port;
}

}  // namespace DeviceDockLogic
}  // namespace DevelopViews
