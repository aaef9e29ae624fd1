#include "otptab.h"

#include <QStringList>

namespace DevelopViews {

OTPTab::OTPTab(QWidget *parent) : PlaceholderTab(QStringLiteral("OTPTab"), parent)
{
    retranslateUi();
}

QString OTPTab::titleText() const
{
    return tr("OTP");
}

void OTPTab::reloadConfiguration()
{
    note(QStringLiteral("reloadConfiguration"));
}

void OTPTab::openOTPTabWriteView()
{
    note(QStringLiteral("openOTPTabWriteView"));
}

void OTPTab::slotCmdRunFinished(bool result, QMap<QString, QVariant> resultInfoMap)
{
    note(QStringLiteral("slotCmdRunFinished %1 %2").arg(result).arg(QStringList(resultInfoMap.keys()).join(',')));
}

void OTPTab::slotLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress, uint32_t unitSize,
                                        uint32_t memorySize)
{
    note(QStringLiteral("slotLinkedRomMemoryQueried %1 %2 %3 %4 %5")
             .arg(uuid)
             .arg(startAddress)
             .arg(endAddress)
             .arg(unitSize)
             .arg(memorySize));
}

void OTPTab::slotLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec)
{
    note(QStringLiteral("slotLinkedMemoryDataReadFinished %1 %2 %3").arg(uuid).arg(address).arg(dataVec.size()));
}

void OTPTab::slotLinkedStepFinished(QString uuid, int step, bool result)
{
    note(QStringLiteral("slotLinkedStepFinished %1 %2 %3").arg(uuid).arg(step).arg(result));
}

void OTPTab::slotOTPEXIPAdded(QString exipStr)
{
    note(QStringLiteral("slotOTPEXIPAdded ") + exipStr);
}

void OTPTab::slotOTPEXIPEnabled(QString enableStr)
{
    note(QStringLiteral("slotOTPEXIPEnabled ") + enableStr);
}

void OTPTab::slotOTPEXIPLocked(QString exipLockStr)
{
    note(QStringLiteral("slotOTPEXIPLocked ") + exipLockStr);
}

void OTPTab::slotOTPSRKHashAdded(QString srkHash)
{
    note(QStringLiteral("slotOTPSRKHashAdded ") + srkHash);
}

void OTPTab::slotShowOTPWriteView()
{
    note(QStringLiteral("slotShowOTPWriteView"));
}

}  // namespace DevelopViews
