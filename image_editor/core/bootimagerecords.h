#pragma once

// The records of an existing boot image that the editor reads, decoded from
// their little-endian bytes: the 16-byte boot header and the 128-byte
// firmware entries that follow it. Only the fields the editor uses.

#include <QByteArray>
#include <QtGlobal>

namespace ImageEditor {

struct boot_image_hdr_t {
    static constexpr int kSize = 16;
    static constexpr quint16 kTagAndVersion = 0x10BF;  // tag 0xBF, version 0x10

    quint16 tagAndVersion = 0;
    quint16 length = 0;
    quint16 swVersion = 0;    // byte 8
    quint8 fuseVersion = 0;   // byte 10
    quint8 firmwareCount = 0; // byte 11

    bool isBootHeader() const { return tagAndVersion == kTagAndVersion; }
    // bytes must hold kSize bytes.
    static boot_image_hdr_t decode(const QByteArray &bytes);
};

struct firmware_info_t {
    static constexpr int kSize = 128;

    quint32 offset = 0;  // from the boot header
    quint32 size = 0;
    quint32 flags = 0;   // byte 8: type and index; byte 9: hash and encryption
    quint32 loadAddr = 0;
    quint32 entryPoint = 0;

    int hashCode() const { return static_cast<int>((flags >> 8) & 0x0F); }
    // bytes must hold kSize bytes.
    static firmware_info_t decode(const QByteArray &bytes);
};

}  // namespace ImageEditor
