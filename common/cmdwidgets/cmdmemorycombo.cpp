/*
 * Lists the current SoC's memories for a panel and links combo box items to memory ids. entries
 * picks the pairs, fill adds each name as item text and its id as item data, and select and
 * currentId then work on that data, never on the visible name.
 */
#include "cmdmemorycombo.h"

#include "commoninfo.h"

#include <QComboBox>
#include <QListView>

namespace CmdMemoryCombo {

QList<QPair<QString, QString>> entries(EEntries which)
{
    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
    QList<QPair<QString, QString>> result;
    switch (which) {
    case EEntries::Flash:
    case EEntries::FlashThenEmmc:
        // Both flash choices share this loop; the eMMC memories are appended afterwards for
        // FlashThenEmmc alone, which keeps flash first.
        for (const MemoryItemInfo &memory : soc.flashMemory)
            result.append({memory.name, memory.value});
        if (which == EEntries::FlashThenEmmc) {
            for (const MemoryItemInfo &memory : soc.emmcMemory)
                result.append({memory.name, memory.value});
        }
        break;
    case EEntries::MemoryView:
    case EEntries::MemoryViewWithoutOtp:
        for (const MemoryViewItemInfo &memory : soc.memoryView) {
            // The comparison is with the whole name, so an entry that merely contains "OTP" stays
            // in the list.
            if (which == EEntries::MemoryViewWithoutOtp && memory.name == CommonInfo::MEMORYVIEW_OTP_KEY_NAME)
                continue;
            result.append({memory.name, memory.value});
        }
        break;
    }
    return result;
}

QComboBox *create(QWidget *parent, const QString &accessibleName)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("MemoryIdComboBox"));
    combo->setAccessibleName(accessibleName);
    combo->setView(new QListView(combo));
    return combo;
}

void fill(QComboBox *combo, EEntries which)
{
    // Items are appended without clearing: a caller can place its own items first, but a second
    // call would list the memories twice. Adding to an empty combo box makes the first item
    // current.
    for (const auto &entry : entries(which))
        combo->addItem(entry.first, entry.second);
}

void select(QComboBox *combo, const QString &memoryId)
{
    for (int i = 0; i < combo->count(); ++i) {
        // Ids are compared as text, so "0x9" and "9" count as different ids.
        if (combo->itemData(i).toString() == memoryId) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

QString currentId(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

}  // namespace CmdMemoryCombo
