#pragma once

#include <QJsonObject>
#include <QString>

namespace ImageEditor {

// One firmware entry as the editor holds it; the texts are the ones the
// descriptor receives.
struct ImgEditFirmwareInfo {
    QString offset;       // "auto" or hexadecimal such as "0x2000"
    QString hashType;     // "none", "sha256" or "sm3"
    bool isEncrypted = false;
    QString loadAddress;  // "0" or hexadecimal such as "0x80003000"
    QString entryPoint;
    QString binaryPath;   // filled by the embedding page
};

// The descriptor entry of an executable firmware; an empty offset lets the
// builder place the firmware.
inline QJsonObject firmwareEntry(const ImgEditFirmwareInfo &record)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("offset"), record.offset.isEmpty() ? QStringLiteral("auto") : record.offset);
    entry.insert(QStringLiteral("fw_type"), QStringLiteral("application"));
    entry.insert(QStringLiteral("hash_type"), record.hashType);
    entry.insert(QStringLiteral("is_encrypted"), false);
    entry.insert(QStringLiteral("load_addr"), record.loadAddress);
    entry.insert(QStringLiteral("entry_point"), record.entryPoint);
    entry.insert(QStringLiteral("binary_path"), record.binaryPath);
    return entry;
}

}  // namespace ImageEditor
