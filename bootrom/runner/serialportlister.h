#pragma once

// The one list of serial ports that the views offer and that the run
// controller waits on: the develop dock's UART page, the production view's
// "Add New" dialog and its removal scan, and the restart wait after a
// firmware load all read it, so a port can be chosen in one place exactly
// when it is seen in the others.

#include <QStringList>

#include <functional>

namespace RomCmd {

// The environment setting that names extra serial ports (device paths
// separated by ":"). The operating system's port list never holds a pseudo
// terminal, so this is how either build is tried, and tested, against a
// simulated device.
extern const char *const ExtraSerialPortsVariable;

// The names of QSerialPortInfo::availablePorts() (such as "ttyUSB0"), then
// the paths of ExtraSerialPortsVariable not already listed, in their order.
QStringList serialPortNames();

// A source of port names; tests give their own in place of serialPortNames.
using PortLister = std::function<QStringList()>;

}  // namespace RomCmd
