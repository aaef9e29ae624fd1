/*
 * Decodes boot image records by reading little-endian values at fixed byte offsets, so the result
 * depends neither on the host's byte order nor on struct padding.
 */
#include "bootimagerecords.h"

#include <QtEndian>

namespace ImageEditor {

namespace {

// The caller checks the size first. Bytes BF 10 read as 0x10BF.
quint16 le16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData()) + at);
}

quint32 le32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData()) + at);
}

}  // namespace

boot_image_hdr_t boot_image_hdr_t::decode(const QByteArray &bytes)
{
    boot_image_hdr_t header;
    // Short input yields the default header, whose zero tag fails isBootHeader().
    if (bytes.size() < kSize)
        return header;
    header.tagAndVersion = le16(bytes, 0);
    header.length = le16(bytes, 2);
    header.swVersion = le16(bytes, 8);
    header.fuseVersion = static_cast<quint8>(bytes.at(10));
    header.firmwareCount = static_cast<quint8>(bytes.at(11));
    return header;
}

firmware_info_t firmware_info_t::decode(const QByteArray &bytes)
{
    firmware_info_t entry;
    // Short input yields an entry with all fields zero.
    if (bytes.size() < kSize)
        return entry;
    entry.offset = le32(bytes, 0);
    entry.size = le32(bytes, 4);
    entry.flags = le32(bytes, 8);
    entry.loadAddr = le32(bytes, 16);
    entry.entryPoint = le32(bytes, 24);
    return entry;
}

}  // namespace ImageEditor
