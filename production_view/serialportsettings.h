#pragma once

// The rules of the serial port settings dialog as plain functions: how a
// chosen port and the texts of the setting boxes become a SerialPortInfo.

#include <QString>
#include <QStringList>

namespace SerialPortSettings {

constexpr int DefaultBaudRate = 115200;

// The device node path of a port: "/dev/" put in front unless it is there.
QString portPath(const QString &name);
// The name the dialog shows: the path without its leading "/dev/".
QString displayName(const QString &path);

// A positive decimal number that fits an int; otherwise false and baudRate
// untouched. 0 is no line speed.
bool readBaudRate(const QString &text, int *baudRate);
// "5".."8"; "None" 0, "Even" 2, "Odd" 3, "Space" 4, "Mark" 5; "1" 1,
// "1.5" 3, "2" 2 (QSerialPort numbering). Other texts: false, value untouched.
bool readDataBits(const QString &text, int *dataBits);
bool readParity(const QString &text, int *parity);
bool readStopBits(const QString &text, int *stopBits);

}  // namespace SerialPortSettings
