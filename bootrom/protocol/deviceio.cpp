/*
 * Supplies the transport interface's shared part, which just stores the time-out.
 */
#include "deviceio.h"

namespace RomCmd {

DeviceIO::DeviceIO(QObject *parent) : QObject(parent) {}

DeviceIO::~DeviceIO() = default;

void DeviceIO::setTimeout(unsigned int milliseconds)
{
    timeout = milliseconds;
}

} // namespace RomCmd
