#pragma once

// The device dock's computations, apart from its widgets: SoC entry keys,
// custom SoC names, the USB-HID device filter and the serial-port record of a
// connection.

#include "devicetypes.h"

#include <QString>
#include <QStringList>

namespace DevelopViews {
namespace DeviceDockLogic {

// "%1#%2": vendor and product ID in decimal (0x5A17, 1 gives "23063#1").
QString socKey(int vid, int pid);
// The two IDs of a key; false when it is not two decimal numbers.
bool parseSocKey(const QString &key, int &vid, int &pid);
// "0x%1": four lower-case hex digits padded with "0".
QString usbIdText(int id);
// "%1_VID%2_PID%3": ref and the IDs as four lower-case hex digits.
QString customSocName(const QString &ref, int vid, int pid);
// A VID or PID field read as hexadecimal ("0x" allowed); 0 when unreadable.
uint32_t parseIdField(const QString &text);

// Whether an arriving USB-HID device is listed: both field values non-zero
// and equal to the device's IDs, or, in the OTP-only build, its vendor ID
// equal to the VID field.
bool isUsbDeviceListed(const UsbInfo &info, const QString &vidField, const QString &pidField, bool otpOnly);

// The serial-port record of a connection: "/dev/" put before a bare name;
// the baud text read as decimal (115200 and baudOk false when it does not
// read); data bits, parity and stop bits from their texts; 8N1 otherwise.
SerialPortInfo serialPortRecord(const QString &portText, const QString &baudText, const QString &dataBitsText,
                                const QString &parityText, const QString &stopBitsText, bool *baudOk = nullptr);

}  // namespace DeviceDockLogic
}  // namespace DevelopViews
