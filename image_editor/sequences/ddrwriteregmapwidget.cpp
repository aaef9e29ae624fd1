#include "ddrwriteregmapwidget.h"

#include "descriptor.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "editoritemwidget.h"
#include "editorutils.h"
#include "listrows.h"
#include "listtitlebar.h"
#include "stylesheet.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

DDRWriteRegMapWidget::DDRWriteRegMapWidget(QWidget *parent) : IDDRCmdWidget(parent)
{
    setObjectName(QStringLiteral("DDRWriteRegMapWidget"));
    qRegisterMetaType<EItemMenuType>("ImageEditor::EItemMenuType");
    qRegisterMetaType<Flash2DDRCommand>("ImageEditor::Flash2DDRCommand");
    initUi();
    retranslateUi();
}

void DDRWriteRegMapWidget::initUi()
{
    auto *layout = new QVBoxLayout(contentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(10);
    initGroupUi(layout);
    layout->addSpacing(10);
    panelButton = new QToolButton;
    panelButton->setObjectName(QStringLiteral("ListWidgetAddButton"));
    panelButton->setCheckable(true);
    panelButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    panelButton->setIconSize(QSize(20, 20));
    titleBar = new ListTitleBar(QStringLiteral("ListWidgetTitleWgt"), QStringLiteral("ListWidgetDeleteButton"),
                                panelButton, 0, contentWidget);
    layout->addWidget(titleBar);
    listWgt = new QListWidget(contentWidget);
    listWgt->setObjectName(QStringLiteral("RegisterPairList"));
    listWgt->setMinimumHeight(200);
    layout->addWidget(listWgt);
    layout->addStretch();
    connect(panelButton, &QToolButton::clicked, this, &DDRWriteRegMapWidget::slotShowConfigPanelBtnClicked);
    connect(titleBar->multiDeleteButton, &QToolButton::clicked, this,
            &DDRWriteRegMapWidget::slotMultiDeleteBtnClicked);
    connect(titleBar->confirmButton, &QToolButton::clicked, this, &DDRWriteRegMapWidget::slotMultiDelOkBtnClicked);
    connect(titleBar->cancelButton, &QToolButton::clicked, this,
            &DDRWriteRegMapWidget::slotMultiDelCancelBtnClicked);
    connect(titleBar->selectAllBox, &QCheckBox::clicked, this, &DDRWriteRegMapWidget::slotSelectAllCBClicked);
    connect(listWgt, &QListWidget::itemDoubleClicked, this, &DDRWriteRegMapWidget::slotItemEditBtnClicked);
    slotShowConfigPanelBtnClicked(false);
}

void DDRWriteRegMapWidget::initGroupUi(QVBoxLayout *contentLayout)
{
    configPanel = new QGroupBox(contentWidget);
    configPanel->setObjectName(QStringLiteral("ConfigGroupBox"));
    auto *panelLayout = new QVBoxLayout(configPanel);
    panelLayout->setContentsMargins(10, 20, 10, 10);
    panelLayout->setSpacing(0);
    panelConfig = new DDRBaseConfigWidget(tr("Register Address: "), tr("Register Value: "), DDRValueValue,
                                          configPanel);
    appendButton = new QToolButton(configPanel);
    appendButton->setObjectName(QStringLiteral("CmdContainerAddButton"));
    panelLayout->addWidget(panelConfig);
    panelLayout->addSpacing(10);
    panelLayout->addWidget(appendButton, 0, Qt::AlignRight);
    contentLayout->addWidget(configPanel);
    connect(appendButton, &QToolButton::clicked, this, &DDRWriteRegMapWidget::slotAddBtnClicked);
}

void DDRWriteRegMapWidget::retranslateUi()
{
    titleBar->setTitle(tr("Register Address Value List"));
    configPanel->setTitle(tr("Register Configuration Panel"));
    configPanel->setAccessibleName(tr("Register Configuration Panel"));
    appendButton->setText(tr("Append to List"));
    appendButton->setAccessibleName(tr("Append to List"));
    panelButton->setText(panelButton->isChecked() ? tr("Hide Configuration Panel") : tr("Show Configuration Panel"));
    panelButton->setAccessibleName(panelButton->text());
    listWgt->setAccessibleName(tr("Register Address Value List"));
}

void DDRWriteRegMapWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    IDDRCmdWidget::changeEvent(event);
}

void DDRWriteRegMapWidget::setParameters(const Flash2DDRCommand &cmd)
{
    for (int i = 0; i + 1 < cmd.params.size(); i += 2) {
        Flash2DDRCommand entry;
        entry.id = Utils::createUuid();
        entry.type = DDRCmdWriteRegMap;
        entry.params = QStringList{cmd.params.at(i), cmd.params.at(i + 1)};
        entryList.append(entry);
    }
    reloadCmdData();
}

bool DDRWriteRegMapWidget::getParameters(Flash2DDRCommand &cmd)
{
    if (entryList.isEmpty()) {
        DialogSeam::warning(nullptr, tr("Error"),
                            tr("Please append at least one register address and value to the list!"),
                            QMessageBox::Ok);
        return false;
    }
    if (entryList.size() > int(DESCRIPTOR_MAX_REGISTER_WRITES)) {
        DialogSeam::warning(nullptr, tr("Error"),
                            tr("The list holds %1 register addresses, but one command writes at most %2!")
                                .arg(entryList.size())
                                .arg(DESCRIPTOR_MAX_REGISTER_WRITES),
                            QMessageBox::Ok);
        return false;
    }
    for (const Flash2DDRCommand &entry : entryList)
        cmd.params << entry.params.value(0) << entry.params.value(1);
    return true;
}

void DDRWriteRegMapWidget::slotShowConfigPanelBtnClicked(bool checked)
{
    panelButton->setChecked(checked);
    panelButton->setIcon(QIcon(checked ? QStringLiteral(":/img/delete") : QStringLiteral(":/img/add")));
    configPanel->setVisible(checked);
    retranslateUi();
    adjustSize();
    emit signalWriteRegWgtShowPanel();
}

void DDRWriteRegMapWidget::slotAddBtnClicked()
{
    Flash2DDRCommand entry;
    entry.id = Utils::createUuid();
    entry.type = DDRCmdWriteRegMap;
    if (panelConfig->getParameters(entry))
        slotCmdUpdated(-1, entry);
}

QString DDRWriteRegMapWidget::getCmdDesc(const Flash2DDRCommand &entry) const
{
    const QString address = entry.params.value(0);
    const QString desc = CommonInfo::instance()->getIPRegDesc(address);
    return desc.isEmpty() ? address : desc + QLatin1Char('(') + address + QLatin1Char(')');
}

void DDRWriteRegMapWidget::reloadCmdData()
{
    listWgt->clear();
    const bool multiRemove = titleBar->isMultiRemoveMode();
    for (const Flash2DDRCommand &entry : entryList) {
        auto *item = new QListWidgetItem;
        item->setData(Qt::UserRole, entry.id);
        listWgt->addItem(item);
        auto *row = new ListItemWidget(getCmdDesc(entry), entry.params.value(1), QString(), item);
        row->setObjectName(QStringLiteral("RegisterPairRow"));
        if (selectMap.contains(entry.id))
            row->setSelected(selectMap.value(entry.id));
        row->setSelectVisible(multiRemove);
        connect(row, &ListItemWidget::signalMenuBtnClicked, this, &DDRWriteRegMapWidget::slotItemMenuBtnClicked);
        connect(row, &ListItemWidget::signalCheckStateChanged, this,
                &DDRWriteRegMapWidget::slotItemCheckStateChanged);
        item->setSizeHint(row->sizeHint());
        listWgt->setItemWidget(item, row);
    }
    updateAllSelectCBState();
}

QList<ListRows::Row> DDRWriteRegMapWidget::rows() const
{
    QList<ListRows::Row> result;
    for (int i = 0; i < listWgt->count(); ++i) {
        QListWidgetItem *item = listWgt->item(i);
        if (auto *row = qobject_cast<ItemWidget *>(listWgt->itemWidget(item)))
            result.append({item->data(Qt::UserRole).toString(), row});
    }
    return result;
}

void DDRWriteRegMapWidget::showCmdAddDlg(const Flash2DDRCommand &entry, int index)
{
    DDRWriteRegValueAddDlg dialog(entry, index, this);
    connect(&dialog, &DDRWriteRegValueAddDlg::signalCmdUpdated, this, &DDRWriteRegMapWidget::slotCmdUpdated);
    DialogSeam::exec(&dialog);
}

void DDRWriteRegMapWidget::slotCmdUpdated(int insertIndex, const Flash2DDRCommand &entry)
{
    RecordList::update(entryList, insertIndex, entry);
    reloadCmdData();
}

void DDRWriteRegMapWidget::slotItemMenuBtnClicked(QListWidgetItem *item)
{
    ItemMenu::exec([this, item](EItemMenuType type) { slotItemMenuClicked(item, type); });
}

void DDRWriteRegMapWidget::slotItemMenuClicked(QListWidgetItem *item, EItemMenuType type)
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

void DDRWriteRegMapWidget::slotItemEditBtnClicked(QListWidgetItem *item)
{
    const int row = listWgt->row(item);
    if (row >= 0 && row < entryList.size())
        showCmdAddDlg(entryList.at(row), row);
}

void DDRWriteRegMapWidget::slotItemInsertBeforeBtnClicked(QListWidgetItem *item)
{
    const int row = listWgt->row(item);
    if (row >= 0)
        showCmdAddDlg(Flash2DDRCommand(), row);
}

void DDRWriteRegMapWidget::slotItemInsertAfterBtnClicked(QListWidgetItem *item)
{
    const int row = listWgt->row(item);
    if (row >= 0)
        showCmdAddDlg(Flash2DDRCommand(), row + 1);
}

void DDRWriteRegMapWidget::slotItemDeleteBtnClicked(QListWidgetItem *item)
{
    if (!RecordList::removeAt(entryList, selectMap, listWgt->row(item)))
        return;
    reloadCmdData();
}

void DDRWriteRegMapWidget::slotItemMoveUpBtnClicked(QListWidgetItem *item)
{
    if (RecordList::moveUp(entryList, listWgt->row(item)))
        reloadCmdData();
}

void DDRWriteRegMapWidget::slotItemMoveDownBtnClicked(QListWidgetItem *item)
{
    if (RecordList::moveDown(entryList, listWgt->row(item)))
        reloadCmdData();
}

void DDRWriteRegMapWidget::setMultiRemoveItemVisible(bool on)
{
    titleBar->setMultiRemoveVisible(on);
    ListRows::setSelectVisible(rows(), on);
}

void DDRWriteRegMapWidget::slotMultiDeleteBtnClicked()
{
    setMultiRemoveItemVisible(true);
}

void DDRWriteRegMapWidget::slotMultiDelCancelBtnClicked()
{
    setMultiRemoveItemVisible(false);
}

void DDRWriteRegMapWidget::slotSelectAllCBClicked()
{
    ListRows::setSelected(rows(), titleBar->selectAllBox->isChecked());
}

void DDRWriteRegMapWidget::slotItemCheckStateChanged(QListWidgetItem *item, int state)
{
    if (item == nullptr)
        return;
    selectMap.insert(item->data(Qt::UserRole).toString(), state == Qt::Checked);
    updateAllSelectCBState();
}

void DDRWriteRegMapWidget::updateAllSelectCBState()
{
    titleBar->selectAllBox->setChecked(ListRows::allSelected(rows()));
}

void DDRWriteRegMapWidget::slotMultiDelOkBtnClicked()
{
    RecordList::removeIds(entryList, selectMap, ListRows::selectedIds(rows()));
    reloadCmdData();
    setMultiRemoveItemVisible(false);
}

// ---------------------------------------------------------------------------

DDRWriteRegValueAddDlg::DDRWriteRegValueAddDlg(const Flash2DDRCommand &entry, int index, QWidget *parent)
    : QDialog(parent), entryId(entry.id), entryIndex(index)
{
    setObjectName(QStringLiteral("DDRWriteRegValueAddDlg"));
    initUi();
    initQss();
    configWidget->setParameters(entry);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Register Address and Value"));
    setAccessibleName(windowTitle());
}

void DDRWriteRegValueAddDlg::initUi()
{
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(20, 20, 20, 20);
    mainLayout->setSpacing(0);
    configWidget = new DDRBaseConfigWidget(tr("Register Address: "), tr("Register Value: "), DDRValueMask, this);
    mainLayout->addWidget(configWidget);
    mainLayout->addSpacing(10);
    initBottomUi();
}

void DDRWriteRegValueAddDlg::initBottomUi()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *cancelButton = new QToolButton(this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    cancelButton->setText(tr("Cancel"));
    cancelButton->setAccessibleName(tr("Cancel"));
    auto *okButton = new QToolButton(this);
    okButton->setObjectName(QStringLiteral("OkButton"));
    okButton->setText(tr("Ok"));
    okButton->setAccessibleName(tr("Ok"));
    row->addStretch();
    row->addWidget(cancelButton);
    row->addSpacing(20);
    row->addWidget(okButton);
    mainLayout->addLayout(row);
    connect(cancelButton, &QToolButton::clicked, this, &DDRWriteRegValueAddDlg::slotCancelBtnClicked);
    connect(okButton, &QToolButton::clicked, this, &DDRWriteRegValueAddDlg::slotOkBtnClicked);
}

void DDRWriteRegValueAddDlg::initQss()
{
    const QString sheet = StyleSheet::read(QStringLiteral(":/qss/flashconfigdlg.qss"));
    if (!sheet.isEmpty())
        setStyleSheet(sheet);
}

void DDRWriteRegValueAddDlg::slotOkBtnClicked()
{
    Flash2DDRCommand entry;
    entry.id = entryId.isEmpty() ? Utils::createUuid() : entryId;
    entry.type = DDRCmdWriteRegMap;
    if (!configWidget->getParameters(entry))
        return;
    emit signalCmdUpdated(entryIndex, entry);
    accept();
}

void DDRWriteRegValueAddDlg::slotCancelBtnClicked()
{
    reject();
}

}  // namespace ImageEditor
