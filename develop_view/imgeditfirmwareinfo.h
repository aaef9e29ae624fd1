#pragma once

// One firmware entry of a boot image as the firmware information dialog
// edits it.

#include <QMetaType>
#include <QString>

struct ImgEditFirmwareInfo {
    QString id;             // a UUID text, made on the dialog's first OK
    bool isExipOffset = false;
    QString offset;         // "0x..." or empty (plain offset placed automatically)
    QString hashType;       // "none", "sha256" or "sm3"
    bool isEncrypted = false;
    QString loadAddress;
    QString entryPoint;
    QString binaryPath;
};

Q_DECLARE_METATYPE(ImgEditFirmwareInfo)
