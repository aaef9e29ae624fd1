#pragma once

// The "Memory ID" combo box of the panels: one item per memory of the current
// SoC (text the memory's name, data the memory id exactly as the SoC database
// writes it), in database order. Which memories a panel offers depends on
// what its command can address.

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QWidget;

namespace CmdMemoryCombo {

enum class EEntries {
    Flash,                 // flash memories
    FlashThenEmmc,         // flash memories, then eMMC memories
    MemoryView,            // memory-view entries
    MemoryViewWithoutOtp,  // memory-view entries but the one named "OTP"
};

// (name, id) pairs of the current SoC.
QList<QPair<QString, QString>> entries(EEntries which);

// A combo box showing its items in a list view, named for style sheets and
// assistive tools.
QComboBox *create(QWidget *parent, const QString &accessibleName);
void fill(QComboBox *combo, EEntries which);
// Makes the first item whose id equals memoryId current; no match leaves the
// current item.
void select(QComboBox *combo, const QString &memoryId);
// The current item's id; empty for an empty list.
QString currentId(const QComboBox *combo);

}  // namespace CmdMemoryCombo
