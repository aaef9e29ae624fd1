/*
 * Builds the reset command's form in two steps: initUi lays out the row and returns an empty combo
 * box, and initStatus then fills it.
 */
#include "cmdresetform.h"

#include "cmdpanelui.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace CmdResetForm {

QComboBox *initUi(QWidget *contentWidget)
{
    // The content widget must not have a layout yet, as Qt refuses to install a second one.
    auto *layout = new QVBoxLayout(contentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Translated in the reset panel's context, where both tools find it.
    const QString typeText = QCoreApplication::translate("CmdResetWidget", "Reset Type: ");
    auto *resetTypeCombo = new QComboBox(contentWidget);
    resetTypeCombo->setObjectName(QStringLiteral("ResetTypeComboBox"));
    resetTypeCombo->setAccessibleName(CmdPanelUi::accessibleNameOf(typeText));
    resetTypeCombo->setView(new QListView(resetTypeCombo));
    row->addWidget(CmdPanelUi::label(contentWidget, typeText));
    row->addWidget(resetTypeCombo, 1);
    layout->addLayout(row);
    layout->addStretch();
    return resetTypeCombo;
}

void initStatus(QComboBox *resetTypeCombo)
{
    // The number is the item's data, which identifies the reset type independently of the text;
    // the first item added to an empty box becomes current.
    resetTypeCombo->addItem(QStringLiteral("Default reset"), 0);
    resetTypeCombo->addItem(QStringLiteral("Hot reset"), 1);
    resetTypeCombo->addItem(QStringLiteral("Cold reset"), 2);
}

}  // namespace CmdResetForm
