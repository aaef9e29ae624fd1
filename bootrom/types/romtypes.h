#ifndef KVN_ROMTYPES_H
#define KVN_ROMTYPES_H

// All command, device and status types of the programming side in one place.

#include "devicetypes.h"
#include "romstatus.h"
#include "rterecords.h"

// Registers every record of this header under its own type name ("UsbInfo",
// "SerialPortInfo", "DownloadTaskInfo", "LogLevel", "RomCmd::RomParamInfo",
// ...) so that it can cross queued connections. Idempotent and thread-safe;
// it also runs once during static initialisation.
void registerRomMetaTypes();

#endif // KVN_ROMTYPES_H
