/*
 * Turns a udev action, a node name and a uevent text into a plain reaction record.
 * interpretUdevEvent() filters by action, then by node prefix, and only for an arriving node that
 * is not a tty does it fetch the parent's text and pass it to fillUsbInfoFromUevent(). That parser
 * walks the HID_ID value with small readers that share one position, so they must be called in the
 * order of the fields. No state is kept between calls.
 */
#include "udevevent.h"

#include <QStringList>

namespace {

const QString kHidIdKey = QStringLiteral("HID_ID");
const int kHidIdValueOffset = QStringLiteral("HID_ID=").size();

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads one hexadecimal number at pos the way a "%x" conversion does: leading
// blanks, an optional sign and "0x" prefix, then at least one digit. pos moves
// past what was read. Digits beyond 64 bits are dropped from the top.
bool readHexField(const QString &text, int &pos, quint64 &value)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('+') || text.at(pos) == QLatin1Char('-'))) {
        negative = text.at(pos) == QLatin1Char('-');
        ++pos;
    }
    // The prefix is skipped only when a hex digit follows it: "0x1F" reads as 31, while "0xg"
    // reads as 0 and stops at the "x".
    if (pos + 2 < text.size() && text.at(pos) == QLatin1Char('0')
        && (text.at(pos + 1) == QLatin1Char('x') || text.at(pos + 1) == QLatin1Char('X'))
        && hexDigit(text.at(pos + 2)) >= 0)
        pos += 2;
    const int start = pos;
    quint64 result = 0;
    for (int digit; pos < text.size() && (digit = hexDigit(text.at(pos))) >= 0; ++pos)
        result = (result << 4) | quint64(digit);
    // Without a digit value is left untouched, though pos may already have moved past blanks and a
    // sign.
    if (pos == start)
        return false;
    // Unsigned subtraction wraps, so "-1" gives all bits set and a caller's 16-bit mask makes it
    // 0xFFFF.
    value = negative ? quint64(0) - result : result;
    return true;
}

bool readSeparator(const QString &text, int &pos)
{
    if (pos < text.size() && text.at(pos) == QLatin1Char(':')) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

void fillUsbInfoFromUevent(const QString &uevent, UsbInfo &info)
{
    info.status = DeviceStatusDetected;
    const QStringList lines = uevent.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.startsWith(kHidIdKey))
            continue;
        const QString value = line.mid(kHidIdValueOffset);
        int pos = 0;
        quint64 bus = 0;
        quint64 vendor = 0;
        quint64 product = 0;
        // The bus number is read only to move pos to the vendor field; it is not stored.
        if (!readHexField(value, pos, bus) || !readSeparator(value, pos))
            continue;
        if (!readHexField(value, pos, vendor))
            continue;
        // Stored before the product is read, so a line that breaks off here still updates the
        // vendor. "00011234" is kept as 0x1234.
        info.vendorId = int(vendor & 0xFFFFu);
        if (!readSeparator(value, pos) || !readHexField(value, pos, product))
            continue;
        info.productId = int(product & 0xFFFFu);
    }
}

UsbInfo usbInfoForNode(const QString &node)
{
    UsbInfo info;
    info.devicePath = node;
    info.instanceId = node;
    info.status = DeviceStatusDetected;
    info.vendorId = 0;
    info.productId = 0;
    info.isRomSupportNewCommands = false;
    return info;
}

UdevEventReaction interpretUdevEvent(const QString &action, const QString &node,
                                     const std::function<std::optional<QString>()> &hidParentUevent)
{
    UdevEventReaction reaction;
    if (action.isEmpty() || node.isEmpty())
        return reaction;
    const bool isArrival = action == QLatin1String("add");
    const bool isDeparture = action == QLatin1String("remove");
    if (!isArrival && !isDeparture)
        return reaction;

    reaction.isArrival = isArrival;
    reaction.node = node;
    // Only the tty prefix is tested; any other node name is handled as a hidraw node.
    if (node.startsWith(QLatin1String("/dev/tty"))) {
        reaction.kind = UdevEventReaction::Port;
        return reaction;
    }

    reaction.usb = usbInfoForNode(node);
    // A departure does not ask for the parent, so its IDs stay 0 and the record identifies the
    // device by its path alone.
    if (isDeparture) {
        reaction.kind = UdevEventReaction::Usb;
        return reaction;
    }
    // Calling an empty std::function would throw, so a missing callback counts as a missing
    // parent.
    const std::optional<QString> uevent = hidParentUevent ? hidParentUevent() : std::nullopt;
    if (!uevent) {
        reaction.kind = UdevEventReaction::HidParentMissing;
        // Drops the half-filled record; the node name remains available in reaction.node.
        reaction.usb = UsbInfo();
        return reaction;
    }
    fillUsbInfoFromUevent(*uevent, reaction.usb);
    reaction.kind = UdevEventReaction::Usb;
    return reaction;
}
