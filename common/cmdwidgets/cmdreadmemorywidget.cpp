/*
 * Gathers what a memory read needs: memory, address, length and, if wanted, a file for the result.
 * The check box enables the path row, the button fills the path through a save dialog, and a
 * change of memory rewrites the address label. setParameters runs its checks before it writes to
 * the command, and a "path" key is written when the box is ticked. getParameters reads that key as
 * the tick, so saving and loading a command agree.
 */
#include "cmdreadmemorywidget.h"

#include "cmdmemorycombo.h"
#include "cmdpanelui.h"
#include "cmdparamtext.h"
#include "commoninfo.h"
#include "dialogseam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CmdReadMemoryWidget::CmdReadMemoryWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdReadMemoryWidget::initUi()
{
    setObjectName(QStringLiteral("CmdReadMemoryWidget"));
    QGridLayout *layout = CmdPanelUi::grid(contentWidget);
    const QString memoryText = tr("Memory ID: ");
    const QString lengthText = tr("Byte length: ");
    const QString pathText = tr("Save Path: ");
    memoryIdCombo = CmdMemoryCombo::create(contentWidget, CmdPanelUi::accessibleNameOf(memoryText));
    // This label is kept as a member because its text follows the chosen memory; the other labels
    // are never changed after they are placed.
    addressLabel = CmdPanelUi::label(contentWidget, tr("Address: "));
    addressEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("AddressLineEdit"), tr("Address"),
                                       tr("Hexadecimal format, example: 0xFFFF"), CmdParamText::hexAddressPattern);
    lengthEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("LengthLineEdit"),
                                      CmdPanelUi::accessibleNameOf(lengthText), tr("Decimal or hexadecimal format"),
                                      CmdParamText::lengthPattern);
    saveToFileCheckBox = new QCheckBox(tr("Save to File"), contentWidget);
    saveToFileCheckBox->setObjectName(QStringLiteral("SaveToFileCheckBox"));
    saveToFileCheckBox->setAccessibleName(saveToFileCheckBox->text());

    // The path field and its button share one parent widget, so a single setEnabled call switches
    // both. The row's label lies outside it and stays enabled.
    pathRow = new QWidget(contentWidget);
    pathRow->setObjectName(QStringLiteral("PathRowWidget"));
    auto *pathLayout = new QHBoxLayout(pathRow);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->setSpacing(5);
    // The empty pattern means no validator: a path has no fixed form to check.
    pathEdit = CmdPanelUi::lineEdit(pathRow, QStringLiteral("PathLineEdit"), CmdPanelUi::accessibleNameOf(pathText),
                                    QString(), QString());
    // Read-only stops typing but not setText, so the path comes from the save dialog or from a
    // loaded command.
    pathEdit->setReadOnly(true);
    pathSelectButton = new QToolButton(pathRow);
    pathSelectButton->setObjectName(QStringLiteral("PathSelectButton"));
    pathSelectButton->setText(QStringLiteral("..."));
    pathSelectButton->setAccessibleName(tr("Select"));
    pathLayout->addWidget(pathEdit, 1);
    pathLayout->addWidget(pathSelectButton);

    layout->addWidget(CmdPanelUi::label(contentWidget, memoryText), 0, 0);
    layout->addWidget(memoryIdCombo, 0, 1);
    layout->addWidget(addressLabel, 1, 0);
    layout->addWidget(addressEdit, 1, 1);
    layout->addWidget(CmdPanelUi::label(contentWidget, lengthText), 2, 0);
    layout->addWidget(lengthEdit, 2, 1);
    layout->addWidget(saveToFileCheckBox, 3, 0, 1, 2);
    layout->addWidget(CmdPanelUi::label(contentWidget, pathText), 4, 0);
    layout->addWidget(pathRow, 4, 1);
    layout->setColumnStretch(1, 1);

    connect(saveToFileCheckBox, &QCheckBox::stateChanged, this, &CmdReadMemoryWidget::slotStateChanged);
    connect(pathSelectButton, &QToolButton::clicked, this, &CmdReadMemoryWidget::slotSelectBtnClicked);
}

void CmdReadMemoryWidget::initStatus()
{
    // The list is filled before the signal is connected, so adding the first item does not call
    // the slot and the label keeps its text from initUi.
    CmdMemoryCombo::fill(memoryIdCombo, CmdMemoryCombo::EEntries::MemoryView);
    connect(memoryIdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CmdReadMemoryWidget::slotMemoryIdCbbIndexChanged);
    saveToFileCheckBox->setChecked(false);
    // The row is disabled directly because a new check box is already unticked: setChecked(false)
    // changes nothing, sends no stateChanged and so never reaches slotStateChanged.
    pathRow->setEnabled(false);
}

void CmdReadMemoryWidget::slotStateChanged(int state)
{
    pathRow->setEnabled(state == Qt::Checked);
}

void CmdReadMemoryWidget::slotSelectBtnClicked()
{
    // The dialog starts from "untitled" each time, not from the path shown in the field.
    const QString chosen = DialogSeam::getSaveFileName(this, tr("Save File"), QStringLiteral("untitled"),
                                                       tr("Bin File (*.bin)"));
    // Cancelling gives an empty name. Returning here keeps the earlier path; going on would turn
    // the empty name into ".bin".
    if (chosen.isEmpty())
        return;
    // "dump" is shown as "dump.bin", and "dump.txt" as "dump.txt.bin", so the field shows the name
    // that goes into the command.
    pathEdit->setText(CmdParamText::binFileName(chosen));
}

void CmdReadMemoryWidget::slotMemoryIdCbbIndexChanged(int)
{
    // An eMMC is addressed by sector index, still in the "0x" form.
    addressLabel->setText(CommonInfo::isMemoryIdeMMC(CmdMemoryCombo::currentId(memoryIdCombo)) ? QStringLiteral("Sector Index: ")
                                                                                               : tr("Address: "));
}

bool CmdReadMemoryWidget::setParameters(DownloadCommand &cmd)
{
    // Address and length are required whether or not the result goes to a file.
    if (addressEdit->text().isEmpty() || lengthEdit->text().isEmpty())
        return refuse(tr("Please input an address and a length!"));
    const bool toFile = saveToFileCheckBox->isChecked();
    // The path counts just while the box is ticked; a path left over from before the box was
    // unticked is neither required nor stored.
    if (toFile && pathEdit->text().isEmpty())
        return refuse(tr("Please select a file path!"));
    if (toFile)
        cmd.params.insert(DownloadParamKey::path, pathEdit->text());
    // Both texts are stored as typed. The length may be decimal or hexadecimal, so its reader must
    // tell the two forms apart.
    cmd.params.insert(DownloadParamKey::address, addressEdit->text());
    cmd.params.insert(DownloadParamKey::length, lengthEdit->text());
    cmd.params.insert(DownloadParamKey::memoryId, CmdMemoryCombo::currentId(memoryIdCombo));
    return true;
}

void CmdReadMemoryWidget::getParameters(const DownloadCommand &cmd)
{
    if (cmd.params.contains(DownloadParamKey::address))
        addressEdit->setText(cmd.params.value(DownloadParamKey::address));
    if (cmd.params.contains(DownloadParamKey::length))
        lengthEdit->setText(cmd.params.value(DownloadParamKey::length));
    if (cmd.params.contains(DownloadParamKey::path)) {
        // Ticking the box sends stateChanged, and slotStateChanged then enables the path row. A
        // command without a path leaves both the box and the field as they are.
        saveToFileCheckBox->setChecked(true);
        pathEdit->setText(cmd.params.value(DownloadParamKey::path));
    }
    if (cmd.params.contains(DownloadParamKey::memoryId))
        CmdMemoryCombo::select(memoryIdCombo, cmd.params.value(DownloadParamKey::memoryId));
}
