#pragma once

// The descriptor files the editor hands to the builder: "imageutil.json"
// (SettingConfig::image_util_name) and, to sign the SoC's boot-loader firmware
// with the same keys, "imageutil_blfw_sign.json", both in the application
// folder. They may hold the EXIP KEK and key paths, so they are written
// owner-only, beside the target and renamed over it: a crash never leaves
// half a file.

#include "boot_image.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace ImageEditor {
namespace DescriptorFiles {

QString descriptorPath();
QString blfwDescriptorPath();

// Largest descriptor the editor reads back, far above any it writes (a few
// KiB, a few hundred KiB with long command lists).
constexpr qint64 kMaxDescriptorBytes = 16 * 1024 * 1024;

// Sorted keys, four-space indentation, UTF-8.
QByteArray toIndentedJson(const QJsonObject &object);

// "0x" + lower-case hexadecimal, zero-filled to at least four digits.
QString addressText(quint32 address);

// The signing descriptor of the unsigned boot-loader firmware prefix +
// "unsigned.bin" whose first firmware entry is firmware: its one firmware
// entry, the collected header with offset "0", the collected signing_info,
// and prefix + "signed.bin" as output. collected must hold boot_image with
// header, firmware_info and signing_info.
QJsonObject blfwDescriptor(const QJsonObject &collected, const QString &prefix, const firmware_info_t &firmware);

// Writes bytes to path through a file beside it that is renamed over it,
// readable and writable by the owner only. False, with nothing changed at
// path, when any step fails. A FIFO or a device at path takes the bytes in
// place; a folder or a socket is refused (TargetFile).
bool writeOwnerOnly(const QString &path, const QByteArray &bytes);

}  // namespace DescriptorFiles
}  // namespace ImageEditor
