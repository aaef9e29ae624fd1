#pragma once

// The signing page's computable parts: where the SoC's boot-loader firmware
// lies, the OTP word of the SRK hash, and the SRK revoke mask as the builder
// takes it. The SRK hash word feeds an irreversible OTP write, so it is never
// guessed: a SoC that does not name it readably has none.

#include "socrecords.h"

#include <QString>

#include <optional>

namespace ImageEditor {

namespace SigningSettings {

constexpr uint kMaxRevokeMask = 15;

// The SoC name as a folder: upper case, "/" replaced by "_"
// ("KVN7A00/KVN7B00" gives "KVN7A00_KVN7B00").
QString blfwFolderName(const QString &socName);
// appFolder + "/bl_fw/<folder>/<folder in lower case>_blfw_": the boot-loader
// firmware files are this prefix followed by "unsigned.bin" or "signed.bin".
QString blfwPathPrefix(const QString &appFolder, const QString &socName);

// The OTP word of the SRK hash: the SoC's option "srkHash" read as a decimal
// number; nothing when the option is missing or its value does not read.
std::optional<int> srkHashWord(const CommonSocInfo &soc);

// The revoke mask text ("0x0f", "f"; empty is 0) as a number; nothing when
// it does not read. Range checks are the caller's.
std::optional<uint> revokeMask(const QString &text);

}  // namespace SigningSettings

}  // namespace ImageEditor
