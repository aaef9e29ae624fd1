#include "memoryviewtab.h"

namespace DevelopViews {

MemoryViewTab::MemoryViewTab(QWidget *parent) : PlaceholderTab(QStringLiteral("MemoryViewTab"), parent)
{
    retranslateUi();
}

QString MemoryViewTab::titleText() const
{
    return tr("Memory View");
}

void MemoryViewTab::reloadConfiguration()
{
    note(QStringLiteral("reloadConfiguration"));
}

void MemoryViewTab::slotLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec)
{
    note(QStringLiteral("slotLinkedMemoryDataReadFinished %1 %2 %3").arg(uuid).arg(address).arg(dataVec.size()));
}

void MemoryViewTab::slotLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress,
                                               uint32_t unitSize, uint32_t memorySize)
{
    note(QStringLiteral("slotLinkedRomMemoryQueried %1 %2 %3 %4 %5")
             .arg(uuid)
             .arg(startAddress)
             .arg(endAddress)
             .arg(unitSize)
             .arg(memorySize));
}

void MemoryViewTab::slotLinkedStepFinished(QString uuid, int step, bool result)
{
    note(QStringLiteral("slotLinkedStepFinished %1 %2 %3").arg(uuid).arg(step).arg(result));
}

}  // namespace DevelopViews
