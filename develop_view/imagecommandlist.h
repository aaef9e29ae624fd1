#pragma once

// The command list of the image programming tab as plain logic: the checks
// that stand between an image file and a command list, and the list itself
// (stage the memory configuration words in memory 0, configure the memory
// from them, write the image).

#include "bootimageprobe.h"
#include "devicetypes.h"
#include "socrecords.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace ImageCommandList {

// What the engineer chose in the tab.
struct Request {
    QString imagePath;  // the file field's text
    bool bootImage = true;
    EMemoryType memoryType = MemoryTypeFlash;
    QString programAddress;  // the address field's text
    bool customWords = false;
};

struct Check {
    bool ok = false;
    BootImageProbe::Result probe;
    // An eMMC memory without custom words is configured with the database's
    // defaults: the tab resets its words before it builds the list.
    bool resetWordsToDefaults = false;
    QList<BootImageProbe::LogLine> logs;  // the probe's lines, then the check's
};

// Probes the image (without changing any address) and tells whether a list
// may be built. An image that is missing or cannot be read never gives a
// list, whatever the image type.
Check checkRequest(const Request &request);

// What the list is made of.
struct Parts {
    QString flashWordAddress;  // staging address in memory 0
    QString memoryId;          // the selected memory's id
    QString programAddress;
    QString imagePath;
    QString flashWords;  // configuration words text
    bool verifyChecksum = false;  // "Program && Checksum"
    bool loadDummyCfgBin = false;
    QString dummyCfgPath;  // application folder + "/dummy_cfg.bin"
};

// The commands, each with a fresh id. The placeholder configuration goes
// first when the SoC asks for it and the file exists; a missing one is
// reported in logs and left out.
QList<DownloadCommand> buildCommands(const Parts &parts, QList<BootImageProbe::LogLine> *logs);

// A "loadDummyCfgBin" base-info value reads true unless it is empty, "0" or
// "false" in any letter case.
bool isTrueSetting(const QVariant &value);

}  // namespace ImageCommandList
