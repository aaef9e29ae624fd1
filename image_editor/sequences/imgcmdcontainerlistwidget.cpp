#include "imgcmdcontainerlistwidget.h"

#include "appinfo.h"
#include "dialogseam.h"
#include "editoritemwidget.h"
#include "imgcmdadddlg.h"
#include "listrows.h"
#include "listtitlebar.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QIcon>
#include <QJsonArray>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

ImgCmdContainerListWidget::ImgCmdContainerListWidget(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("ImgCmdContainerListWidget"));
    qRegisterMetaType<EItemMenuType>("ImageEditor::EItemMenuType");
    qRegisterMetaType<EImageItem>("ImageEditor::EImageItem");
    qRegisterMetaType<CmdContainerCommand>("ImageEditor::CmdContainerCommand");
    initContentUi();
    retranslateUi();
}

void ImgCmdContainerListWidget::initContentUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addButton = new QToolButton;
    addButton->setObjectName(QStringLiteral("CmdContainerAddButton"));
    addButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addButton->setIcon(QIcon(QStringLiteral(":/img/add")));
    addButton->setIconSize(QSize(20, 20));
    titleBar = new ListTitleBar(QStringLiteral("CmdContainerTitleWgt"), QStringLiteral("CmdContainerDeleteButton"),
                                addButton, 5, this);
    layout->addWidget(titleBar);
    listWgt = new QListWidget(this);
    listWgt->setObjectName(QStringLiteral("CmdContainerListWgt"));
    listWgt->setMinimumHeight(240);
    layout->addWidget(listWgt);
    connect(addButton, &QToolButton::clicked, this, &ImgCmdContainerListWidget::slotAddBtnClicked);
    connect(titleBar->multiDeleteButton, &QToolButton::clicked, this,
            &ImgCmdContainerListWidget::slotMultiDeleteBtnClicked);
    connect(titleBar->confirmButton, &QToolButton::clicked, this,
            &ImgCmdContainerListWidget::slotMultiDelOkBtnClicked);
    connect(titleBar->cancelButton, &QToolButton::clicked, this,
            &ImgCmdContainerListWidget::slotMultiDelCancelBtnClicked);
    connect(titleBar->selectAllBox, &QCheckBox::clicked, this, &ImgCmdContainerListWidget::slotSelectAllCBClicked);
    connect(listWgt, &QListWidget::itemDoubleClicked, this, &ImgCmdContainerListWidget::slotItemEditBtnClicked);
}

void ImgCmdContainerListWidget::retranslateUi()
{
    titleBar->setTitle(tr("Commands Container List"));
    addButton->setText(tr("Add"));
    addButton->setAccessibleName(tr("Add"));
    listWgt->setAccessibleName(tr("Commands Container List"));
    setAccessibleName(tr("Commands Container List"));
}

void ImgCmdContainerListWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QGroupBox::changeEvent(event);
}

QList<ListRows::Row> ImgCmdContainerListWidget::rows() const
{
    QList<ListRows::Row> result;
    for (int i = 0; i < listWgt->count(); ++i) {
        QListWidgetItem *item = listWgt->item(i);
        if (auto *row = qobject_cast<ItemWidget *>(listWgt->itemWidget(item)))
            result.append({item->data(Qt::UserRole).toString(), row});
    }
    return result;
}

bool ImgCmdContainerListWidget::isMultiRemoveMode() const
{
    return titleBar->isMultiRemoveMode();
}

void ImgCmdContainerListWidget::reloadCmdData()
{
    listWgt->clear();
    const bool multiRemove = isMultiRemoveMode();
    for (const CmdContainerCommand &cmd : cmdList) {
        auto *item = new QListWidgetItem;
        item->setData(Qt::UserRole, cmd.id);
        item->setData(Qt::UserRole + 1, int(cmd.type));
        listWgt->addItem(item);
        auto *row = new ListItemWidget(CmdNameMap.value(cmd.type), getCmdDesc(cmd), QString(), item);
        row->setObjectName(QStringLiteral("CmdContainerRow"));
        if (selectMap.contains(cmd.id))
            row->setSelected(selectMap.value(cmd.id));
        row->setSelectVisible(multiRemove);
        if (cmd.type == ContainerCmdReset && isRamImage)
            row->setDeleteLineVisible(true);
        connect(row, &ListItemWidget::signalMenuBtnClicked, this, &ImgCmdContainerListWidget::slotItemMenuBtnClicked);
        connect(row, &ListItemWidget::signalCheckStateChanged, this,
                &ImgCmdContainerListWidget::slotItemCheckStateChanged);
        item->setSizeHint(row->sizeHint());
        listWgt->setItemWidget(item, row);
    }
    updateAllSelectCBState();
    checkWhetherItemEnabled();
}

QString ImgCmdContainerListWidget::getCmdDesc(const CmdContainerCommand &cmd) const
{
    return containerCmdDesc(cmd);
}

void ImgCmdContainerListWidget::checkWhetherItemEnabled()
{
    emit signalItemEnabled(ItemFirmware0, !cmdList.isEmpty());
}

void ImgCmdContainerListWidget::showCmdAddDlg(const CmdContainerCommand &cmd, int insertIndex)
{
    ImgCmdAddDlg dialog(cmd, insertIndex, this);
    connect(&dialog, &ImgCmdAddDlg::signalCmdUpdated, this, &ImgCmdContainerListWidget::slotCmdUpdated);
    DialogSeam::exec(&dialog);
}

void ImgCmdContainerListWidget::slotAddBtnClicked()
{
    showCmdAddDlg(CmdContainerCommand(), -1);
}

void ImgCmdContainerListWidget::slotCmdUpdated(int insertIndex, const CmdContainerCommand &cmd)
{
    RecordList::update(cmdList, insertIndex, cmd);
    reloadCmdData();
}

void ImgCmdContainerListWidget::slotItemMenuBtnClicked(QListWidgetItem *item)
{
    ItemMenu::exec([this, item](EItemMenuType type) { slotItemMenuClicked(item, type); });
}

void ImgCmdContainerListWidget::slotItemMenuClicked(QListWidgetItem *item, EItemMenuType type)
{
    if (item == nullptr)
        return;
    switch (type) {
    case ItemMenuEdit:
        slotItemEditBtnClicked(item);
        break;
    case ItemMenuInsertBefore:
        slotItemInsertBeforeBtnClicked(item);
        break;
    case ItemMenuInsertAfter:
        slotItemInsertAfterBtnClicked(item);
        break;
    case ItemMenuDelete:
        slotItemDeleteBtnClicked(item);
        break;
    case ItemMenuMoveUp:
        slotItemMoveUpBtnClicked(item);
        break;
    case ItemMenuMoveDown:
        slotItemMoveDownBtnClicked(item);
        break;
    }
}

void ImgCmdContainerListWidget::slotItemEditBtnClicked(QListWidgetItem *item)
{
    const int row = listWgt->row(item);
    if (row < 0 || row >= cmdList.size())
        return;
    showCmdAddDlg(cmdList.at(row), row);
}

void ImgCmdContainerListWidget::slotItemInsertBeforeBtnClicked(QListWidgetItem *item)
{
    const int row = listWgt->row(item);
    if (row >= 0)
        showCmdAddDlg(CmdContainerCommand(), row);
}

void ImgCmdContainerListWidget::slotItemInsertAfterBtnClicked(QListWidgetItem *item)
{
    const int row = listWgt->row(item);
    if (row >= 0)
        showCmdAddDlg(CmdContainerCommand(), row + 1);
}

void ImgCmdContainerListWidget::slotItemDeleteBtnClicked(QListWidgetItem *item)
{
    if (!RecordList::removeAt(cmdList, selectMap, listWgt->row(item)))
        return;
    reloadCmdData();
}

void ImgCmdContainerListWidget::slotItemMoveUpBtnClicked(QListWidgetItem *item)
{
    if (RecordList::moveUp(cmdList, listWgt->row(item)))
        reloadCmdData();
}

void ImgCmdContainerListWidget::slotItemMoveDownBtnClicked(QListWidgetItem *item)
{
    if (RecordList::moveDown(cmdList, listWgt->row(item)))
        reloadCmdData();
}

void ImgCmdContainerListWidget::setMultiRemoveItemVisible(bool on)
{
    titleBar->setMultiRemoveVisible(on);
    ListRows::setSelectVisible(rows(), on);
}

void ImgCmdContainerListWidget::slotMultiDeleteBtnClicked()
{
    setMultiRemoveItemVisible(true);
}

void ImgCmdContainerListWidget::slotMultiDelCancelBtnClicked()
{
    setMultiRemoveItemVisible(false);
}

void ImgCmdContainerListWidget::slotSelectAllCBClicked()
{
    ListRows::setSelected(rows(), titleBar->selectAllBox->isChecked());
}

void ImgCmdContainerListWidget::slotItemCheckStateChanged(QListWidgetItem *item, int state)
{
    if (item == nullptr)
        return;
    selectMap.insert(item->data(Qt::UserRole).toString(), state == Qt::Checked);
    updateAllSelectCBState();
}

void ImgCmdContainerListWidget::updateAllSelectCBState()
{
    titleBar->selectAllBox->setChecked(ListRows::allSelected(rows()));
}

void ImgCmdContainerListWidget::slotMultiDelOkBtnClicked()
{
    RecordList::removeIds(cmdList, selectMap, ListRows::selectedIds(rows()));
    reloadCmdData();
    setMultiRemoveItemVisible(false);
}

void ImgCmdContainerListWidget::warnResetInRamImage()
{
    DialogSeam::warning(this, tr("Warn"),
                        tr("'Reset' command can not be used in RAM image, and it will be ignored when you generate "
                           "new RAM image."),
                        QMessageBox::Ok);
}

void ImgCmdContainerListWidget::updateImageType()
{
    const EImageType imageType = AppInfo::instance()->getImageType();
    const bool ram = imageType == SerialBootImage;
    if (imageType == UserDataImage || AppInfo::instance()->getFirmwareType() != CommandsContainer ||
        isRamImage == ram)
        return;
    isRamImage = ram;
    bool hasReset = false;
    for (int i = 0; i < listWgt->count(); ++i) {
        QListWidgetItem *item = listWgt->item(i);
        if (item->data(Qt::UserRole + 1).toInt() != ContainerCmdReset)
            continue;
        hasReset = true;
        if (auto *row = qobject_cast<ItemWidget *>(listWgt->itemWidget(item)))
            row->setDeleteLineVisible(isRamImage);
    }
    if (hasReset && isRamImage)
        warnResetInRamImage();
}

bool ImgCmdContainerListWidget::getImageInfo(QJsonObject &entry)
{
    QJsonArray sequence;
    for (const CmdContainerCommand &cmd : cmdList) {
        if (isRamImage && cmd.type == ContainerCmdReset) {
            warnResetInRamImage();
            continue;
        }
        sequence.append(containerCmdToJson(cmd));
    }
    if (sequence.isEmpty()) {
        DialogSeam::warning(this, tr("Warn"),
                            tr("There is not proper command in container command! Please edit it at first!"),
                            QMessageBox::Ok);
        return false;
    }
    entry.insert(QStringLiteral("command_seq"), sequence);
    return true;
}

void ImgCmdContainerListWidget::setImageInfo(const QJsonObject &entry)
{
    if (!entry.contains(QStringLiteral("command_seq")))
        return;
    QStringList skipped;
    cmdList = containerCmdsFromJson(entry.value(QStringLiteral("command_seq")).toArray(), &skipped);
    // Nothing restored is lost without a word.
    for (const QString &element : skipped)
        qWarning().noquote() << QStringLiteral("Command sequence element without a known command was not loaded: ") +
                                    element;
    reloadCmdData();
}

}  // namespace ImageEditor
