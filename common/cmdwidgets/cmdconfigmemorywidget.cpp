/*
 * Collects a memory id and the address of its configuration block for a command. The constructor
 * creates the controls and then fills the combo box with flash and eMMC memories. setParameters
 * checks the address before it writes to the command, and getParameters puts stored values back
 * into the controls.
 */
#include "cmdconfigmemorywidget.h"

#include "cmdmemorycombo.h"
#include "cmdpanelui.h"
#include "cmdparamtext.h"

#include <QLabel>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

CmdConfigMemoryWidget::CmdConfigMemoryWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdConfigMemoryWidget::initUi()
{
    setObjectName(QStringLiteral("CmdConfigMemoryWidget"));
    QGridLayout *layout = CmdPanelUi::grid(contentWidget);
    const QString memoryText = tr("Memory ID: ");
    const QString addressText = tr("Address: ");
    memoryIdCombo = CmdMemoryCombo::create(contentWidget, CmdPanelUi::accessibleNameOf(memoryText));
    // The validator refuses characters that cannot lead to "0x" and one to eight hexadecimal
    // digits, so a plain "100" cannot be typed.
    addressEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("AddressLineEdit"),
                                       CmdPanelUi::accessibleNameOf(addressText),
                                       tr("Hexadecimal Format, example: 0xFFFF"), CmdParamText::hexAddressPattern);
    layout->addWidget(CmdPanelUi::label(contentWidget, memoryText), 0, 0);
    layout->addWidget(memoryIdCombo, 0, 1);
    layout->addWidget(CmdPanelUi::label(contentWidget, addressText), 1, 0);
    layout->addWidget(addressEdit, 1, 1);
    layout->setColumnStretch(1, 1);
}

void CmdConfigMemoryWidget::initStatus()
{
    // Flash entries come first, so the first flash memory, if there is one, is the initial choice.
    CmdMemoryCombo::fill(memoryIdCombo, CmdMemoryCombo::EEntries::FlashThenEmmc);
}

bool CmdConfigMemoryWidget::setParameters(DownloadCommand &cmd)
{
    // This check stands before the inserts, so a refused panel leaves cmd as it was.
    if (addressEdit->text().isEmpty())
        return refuse(tr("Please input an address!"));
    // The address is stored as typed, with no padding: "0xFF" stays "0xFF".
    cmd.params.insert(DownloadParamKey::address, addressEdit->text());
    cmd.params.insert(DownloadParamKey::memoryId, CmdMemoryCombo::currentId(memoryIdCombo));
    return true;
}

void CmdConfigMemoryWidget::getParameters(const DownloadCommand &cmd)
{
    // Each key is looked up on its own, so a command holding just one of them changes one control
    // and leaves the other.
    if (cmd.params.contains(DownloadParamKey::address))
        addressEdit->setText(cmd.params.value(DownloadParamKey::address));
    if (cmd.params.contains(DownloadParamKey::memoryId))
        CmdMemoryCombo::select(memoryIdCombo, cmd.params.value(DownloadParamKey::memoryId));
}
