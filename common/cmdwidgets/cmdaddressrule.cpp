/*
 * Chooses the label, hint and accepted pattern of an address field for a given memory. formFor
 * builds a Form without touching a widget, and apply then writes that Form to the label and the
 * field.
 */
#include "cmdaddressrule.h"

#include "cmdpanelui.h"
#include "cmdparamtext.h"
#include "commoninfo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace CmdAddressRule {

bool isOtpName(const QString &memoryName)
{
    return memoryName.contains(QStringLiteral("OTP"), Qt::CaseSensitive);
}

Form formFor(const QString &memoryName, const QString &memoryId)
{
    // The name is tested before the id, so a name such as "Boot OTP" gets the OTP form whatever
    // its id is; "Otp" does not match.
    if (isOtpName(memoryName)) {
        return {QCoreApplication::translate("CmdAddressRule", "Start Address:"),
                QCoreApplication::translate("CmdAddressRule", "Decimal or hexadecimal number"),
                CmdParamText::otpAddressPattern};
    }
    // The eMMC label keeps its English text in every language.
    const QString label = CommonInfo::isMemoryIdeMMC(memoryId) ? QStringLiteral("Sector Index:")
                                                               : QCoreApplication::translate("CmdAddressRule", "Address:");
    return {label, QCoreApplication::translate("CmdAddressRule", "Hexadecimal Format, example: 0xFFFF"),
            CmdParamText::hexAddressPattern};
}

void apply(const Form &form, QLabel *label, QLineEdit *edit)
{
    label->setText(form.label);
    edit->setPlaceholderText(form.placeholder);
    // setPattern swaps the validator, so a field that changes memory several times keeps just the
    // latest one.
    CmdPanelUi::setPattern(edit, form.pattern);
}

}  // namespace CmdAddressRule
