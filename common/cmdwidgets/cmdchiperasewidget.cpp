/*
 * Lets the user pick the flash memory for a whole-chip erase and moves that choice to and from a
 * command. The constructor builds the combo box and then fills it; afterwards setParameters stores
 * the current id and getParameters selects the item with the stored id.
 */
#include "cmdchiperasewidget.h"

#include "cmdmemorycombo.h"
#include "cmdpanelui.h"

#include <QLabel>
#include <QComboBox>
#include <QGridLayout>

CmdChipEraseWidget::CmdChipEraseWidget(QWidget *parent) : ICmdWidget(parent)
{
    // initUi must come first: initStatus fills the combo box it creates.
    initUi();
    initStatus();
}

void CmdChipEraseWidget::initUi()
{
    setObjectName(QStringLiteral("CmdChipEraseWidget"));
    QGridLayout *layout = CmdPanelUi::grid(contentWidget);
    const QString memoryText = tr("Memory ID: ");
    memoryIdCombo = CmdMemoryCombo::create(contentWidget, CmdPanelUi::accessibleNameOf(memoryText));
    layout->addWidget(CmdPanelUi::label(contentWidget, memoryText), 0, 0);
    layout->addWidget(memoryIdCombo, 0, 1);
    layout->setColumnStretch(1, 1);
}

void CmdChipEraseWidget::initStatus()
{
    CmdMemoryCombo::fill(memoryIdCombo, CmdMemoryCombo::EEntries::Flash);
}

bool CmdChipEraseWidget::setParameters(DownloadCommand &cmd)
{
    // With no flash memory in the list the id stored is empty, and the panel still accepts.
    cmd.params.insert(DownloadParamKey::memoryId, CmdMemoryCombo::currentId(memoryIdCombo));
    return true;
}

void CmdChipEraseWidget::getParameters(const DownloadCommand &cmd)
{
    // A command without the key leaves the current choice alone.
    if (cmd.params.contains(DownloadParamKey::memoryId))
        CmdMemoryCombo::select(memoryIdCombo, cmd.params.value(DownloadParamKey::memoryId));
}
