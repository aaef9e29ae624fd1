#pragma once

// The EXIP page's values as plain data, and the checks that stand between
// them and the builder. The settings feed the device's execute-in-place
// decryption and the irreversible OTP writes of the KEK, so a value the
// builder would misread or refuse with a vague message is refused here, with
// a message that names the field and its row.

#include "socrecords.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace ImageEditor {

// One row of the region table; key and nonce without the mask's commas.
struct ExipRegionInput {
    bool checked = false;
    QString start;
    QString length;
    QString key;
    QString nonce;
};

struct ExipInput {
    QString kek;       // without commas
    QString baseText;  // the flash base combo's address text, e.g. "0x80000000"
    QList<ExipRegionInput> regions;
};

class ExipSettings
{
    Q_DECLARE_TR_FUNCTIONS(ImageEditor::ExipSettings)

public:
    static constexpr int kRegionCount = 4;
    static constexpr int kKeyDigits = 32;
    static constexpr int kNonceDigits = 16;
    // Regions start this far above the flash base at the least: below lie
    // the key blob, the flash configuration block and the boot header.
    static constexpr quint64 kMinimumStartDistance = 0x2000;
    static constexpr quint64 kAlignment = 0x400;
    static constexpr quint64 kAddressSpace = Q_UINT64_C(0x100000000);

    // Why the input cannot be written, or an empty text; only the first
    // fault, in the order KEK, flash base, each ticked row, overlaps, no row.
    static QString check(const ExipInput &input);

    // existing with "kek", "mem_base_addr" and "regions" set from a checked
    // input (its other keys stay); every value a JSON string as typed.
    static QJsonObject descriptor(QJsonObject existing, const ExipInput &input);

    // "0x" and one or more hexadecimal digits: what the builder reads as the
    // same number this page does. Sets value when it fits 64 bits.
    static bool readHex(const QString &text, quint64 *value);
    // base + 0x2000, computed without wrapping.
    static quint64 minimumStart(quint64 base);
    // "example:0x80003000" for the base 0x80000000 (base 0 when unreadable).
    static QString startExample(const QString &baseText);

    // Lower-case hexadecimal digits from the system's random source.
    static QString randomHexString(int length);

    // The SoC's OTP words that may receive the KEK: (text, word index) of
    // the option "exipKek"; empty when the SoC names none.
    static QList<QPair<QString, QString>> kekWords(const CommonSocInfo &soc);
    // The location of the EXIP enable bit (option "exipEnable"), or empty.
    static QString enableLocation(const CommonSocInfo &soc);

private:
    static QString checkRegion(int row, const ExipRegionInput &region, quint64 minimum, quint64 *start,
                               quint64 *end);
};

}  // namespace ImageEditor
