#pragma once

// The address row of the write-memory and verify-checksum panels follows the
// chosen memory: an OTP memory takes a start address in decimal or
// hexadecimal, an eMMC a sector index, any other memory a "0x" address.

#include <QString>

class QLabel;
class QLineEdit;

namespace CmdAddressRule {

struct Form {
    QString label;
    QString placeholder;
    QString pattern;
};

// The form for a memory of that name and id (labels and placeholders
// translated in the context of the panels).
Form formFor(const QString &memoryName, const QString &memoryId);
// Applies the form; text already in the field stays.
void apply(const Form &form, QLabel *label, QLineEdit *edit);
// Whether the name marks an OTP memory ("OTP" anywhere, case-sensitive).
bool isOtpName(const QString &memoryName);

}  // namespace CmdAddressRule
