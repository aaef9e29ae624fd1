/*
 * Edits the memory, start address and length of a region erase. The constructor builds three rows
 * and then offers the flash memories in the combo box. setParameters needs both texts before it
 * changes the command; getParameters restores whichever values the command holds, so texts pass
 * between panel and command unchanged.
 */
#include "cmderaseregionwidget.h"

#include "cmdmemorycombo.h"
#include "cmdpanelui.h"
#include "cmdparamtext.h"

#include <QLabel>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

CmdEraseRegionWidget::CmdEraseRegionWidget(QWidget *parent) : ICmdWidget(parent)
{
    // The combo box has to exist before initStatus adds the memories to it.
    initUi();
    initStatus();
}

void CmdEraseRegionWidget::initUi()
{
    setObjectName(QStringLiteral("CmdEraseRegionWidget"));
    QGridLayout *layout = CmdPanelUi::grid(contentWidget);
    const QString memoryText = tr("Memory ID: ");
    const QString addressText = tr("Address: ");
    const QString lengthText = tr("Length: ");
    memoryIdCombo = CmdMemoryCombo::create(contentWidget, CmdPanelUi::accessibleNameOf(memoryText));
    addressEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("AddressLineEdit"),
                                       CmdPanelUi::accessibleNameOf(addressText), tr("Hexadecimal Format: 0xFFFF"),
                                       CmdParamText::hexAddressPattern);
    // Unlike the address, the length may lack "0x": "4096" and "0x1000" are both accepted, while a
    // ninth digit is refused.
    lengthEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("LengthLineEdit"),
                                      CmdPanelUi::accessibleNameOf(lengthText), tr("Decimal or hexadecimal format"),
                                      CmdParamText::lengthPattern);
    layout->addWidget(CmdPanelUi::label(contentWidget, memoryText), 0, 0);
    layout->addWidget(memoryIdCombo, 0, 1);
    layout->addWidget(CmdPanelUi::label(contentWidget, addressText), 1, 0);
    layout->addWidget(addressEdit, 1, 1);
    layout->addWidget(CmdPanelUi::label(contentWidget, lengthText), 2, 0);
    layout->addWidget(lengthEdit, 2, 1);
    layout->setColumnStretch(1, 1);
}

void CmdEraseRegionWidget::initStatus()
{
    // eMMC memories are left out here, so select finds no match for an eMMC id and keeps the
    // current item.
    CmdMemoryCombo::fill(memoryIdCombo, CmdMemoryCombo::EEntries::Flash);
}

bool CmdEraseRegionWidget::setParameters(DownloadCommand &cmd)
{
    // One missing text is enough to refuse, and because nothing has been inserted yet, cmd never
    // ends up with an address but no length.
    if (addressEdit->text().isEmpty() || lengthEdit->text().isEmpty())
        return refuse(tr("Please input an address and a length!"));
    cmd.params.insert(DownloadParamKey::address, addressEdit->text());
    // The text is not converted to a number here, so whoever reads the command has to handle both
    // the decimal and the "0x" form.
    cmd.params.insert(DownloadParamKey::length, lengthEdit->text());
    cmd.params.insert(DownloadParamKey::memoryId, CmdMemoryCombo::currentId(memoryIdCombo));
    return true;
}

void CmdEraseRegionWidget::getParameters(const DownloadCommand &cmd)
{
    // A missing key keeps the text already in its field, so values from an earlier command are not
    // cleared.
    if (cmd.params.contains(DownloadParamKey::address))
        addressEdit->setText(cmd.params.value(DownloadParamKey::address));
    if (cmd.params.contains(DownloadParamKey::length))
        lengthEdit->setText(cmd.params.value(DownloadParamKey::length));
    if (cmd.params.contains(DownloadParamKey::memoryId))
        CmdMemoryCombo::select(memoryIdCombo, cmd.params.value(DownloadParamKey::memoryId));
}
