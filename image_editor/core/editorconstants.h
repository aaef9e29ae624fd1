#pragma once

// Constants shared by the image editor's sources: the colours of the image
// layout view, the signature types of the signing page and the display names
// of the command-container and DDR sequence commands.

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ImageEditor {

// The hint colour of the fields of the editor's pages and command editors:
// a pale grey, 100 of 255 opaque over the field (fieldstyle.h gives every
// other field a readable one of its ground).
inline const QColor page_placeholder_color(180, 180, 180, 100);

// Layout view: always present, optional, and not supported parts.
inline const QColor requisite_color(20, 154, 196);
inline const QColor optional_color(10, 77, 98);
inline const QColor disabled_color(100, 100, 100);

// Signing page: display texts and descriptor values, index for index.
inline const QStringList signature_type_keys = {QStringLiteral("None"), QStringLiteral("ECDSA_P256"),
                                                QStringLiteral("SM2")};
inline const QStringList signature_type_values = {QStringLiteral("none"), QStringLiteral("ecdsa_p256"),
                                                  QStringLiteral("sm2")};

// Commands of a boot image's commands container.
enum ECommandContainerCmdType : int {
    ContainerCmdNone = 0,
    ContainerCmdConfigureMemory = 1,
    ContainerCmdEraseRegion = 2,
    ContainerCmdWriteMemory = 3,
    ContainerCmdReset = 4,
};

inline const QMap<ECommandContainerCmdType, QString> CmdNameMap = {
    {ContainerCmdConfigureMemory, QStringLiteral("Configure Memory")},
    {ContainerCmdEraseRegion, QStringLiteral("Erase Region")},
    {ContainerCmdWriteMemory, QStringLiteral("Write Memory")},
    {ContainerCmdReset, QStringLiteral("Reset")},
};

// Commands of a DDR register-initialisation sequence.
enum EFlash2DDRCmdType : int {
    DDRCmdNone = 0,
    DDRCmdSetBit = 1,
    DDRCmdClearBit = 2,
    DDRCmdWaitBitSet = 3,
    DDRCmdWaitBitClear = 4,
    DDRCmdSetMask = 5,
    DDRCmdClearMask = 6,
    DDRCmdWaitMaskSet = 7,
    DDRCmdWaitMaskClear = 8,
    DDRCmdWriteRegMap = 9,
    DDRCmdDelayUs = 10,
};

inline const QMap<EFlash2DDRCmdType, QString> DDRCmdNameMap = {
    {DDRCmdSetBit, QStringLiteral("Set Bit")},
    {DDRCmdClearBit, QStringLiteral("Clear Bit")},
    {DDRCmdWaitBitSet, QStringLiteral("Wait Bit Set")},
    {DDRCmdWaitBitClear, QStringLiteral("Wait Bit Clear")},
    {DDRCmdSetMask, QStringLiteral("Set Mask")},
    {DDRCmdClearMask, QStringLiteral("Clear Mask")},
    {DDRCmdWaitMaskSet, QStringLiteral("Wait Mask Set")},
    {DDRCmdWaitMaskClear, QStringLiteral("Wait Mask Clear")},
    {DDRCmdWriteRegMap, QStringLiteral("Write Register Address Map")},
    {DDRCmdDelayUs, QStringLiteral("Delay us")},
};

}  // namespace ImageEditor
