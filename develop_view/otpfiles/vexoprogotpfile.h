#pragma once

// The OTP export file of the VEXO offline programming box (".info"): the write
// view's words as compact JSON {"info":[{"address":"0x..","value":"0x.."}]},
// padded with 0x80 0x00.. to whole 16-byte blocks (no block when the length
// already is a multiple of 16) and enciphered with AES-128-ECB.

#include "otpfiletypes.h"

#include <QByteArray>
#include <QString>

namespace DevelopViews {

// The key is a setting: AppConfigInfo::getVexoProgAesKey().
class VexoProgOtpFile
{
public:
    // Ciphertext of the write map, or an empty array with *error set: a key
    // that is not 16 bytes, or a random word that never got its value.
    static QByteArray encode(const OtpWriteMap &map, const QByteArray &key, QString *error);


    // Reads a file's bytes into an import result (name = path). Addresses at
    // or above wordCount (the OTP size) are refused: they name no fuse.
    static OtpImportResult decode(const QByteArray &cipher, const QByteArray &key, const QString &path,
                                  uint32_t wordCount);

    // The plaintext padding rule and its removal.
    static QByteArray addPadding(const QByteArray &plain);
    static QByteArray removePadding(const QByteArray &padded);
};

// AES-128 in electronic-codebook mode without padding over whole 16-byte
// blocks; the one place the cipher is called, both directions. Returns false
// for a key that is not 16 bytes or data that is not whole blocks.
bool aes128Ecb(bool encrypt, const QByteArray &key, const QByteArray &in, QByteArray *out);

}  // namespace DevelopViews
