#include "ddrwriteregmapwidget.h"

#include "descriptor.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "editoritemwidget.h"
#include "editorutils.h"
#include "listtitlebar.h"

#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

DDRWriteRegMapWidget::DDRWriteRegMapWidget(QWidget *parent) : IDDRCmdWidget(parent)
{
    setObjectName(QStringLiteral("DDRWriteRegMapWidget"));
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
    initListUi(titleBar, listWgt, this);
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
        records.append(entry);
    }
    reloadCmdData();
}

bool DDRWriteRegMapWidget::getParameters(Flash2DDRCommand &cmd)
{
    if (records.isEmpty()) {
        DialogSeam::warning(nullptr, tr("Error"),
                            tr("Please append at least one register address and value to the list!"),
                            QMessageBox::Ok);
        return false;
    }
    if (records.size() > int(DESCRIPTOR_MAX_REGISTER_WRITES)) {
        DialogSeam::warning(nullptr, tr("Error"),
                            tr("The list holds %1 register addresses, but one command writes at most %2!")
                                .arg(records.size())
                                .arg(DESCRIPTOR_MAX_REGISTER_WRITES),
                            QMessageBox::Ok);
        return false;
    }
    for (const Flash2DDRCommand &entry : records)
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
    for (const Flash2DDRCommand &entry : records) {
        auto *item = new QListWidgetItem;
        item->setData(Qt::UserRole, entry.id);
        listWgt->addItem(item);
        auto *row = new ListItemWidget(getCmdDesc(entry), entry.params.value(1), QString(), item);
        row->setObjectName(QStringLiteral("RegisterPairRow"));
        initRow(row, entry.id);
        item->setSizeHint(row->sizeHint());
        listWgt->setItemWidget(item, row);
    }
    updateAllSelectCBState();
}

QList<ListRows::Row> DDRWriteRegMapWidget::rows() const
{
    return ListRows::of(listWgt);
}

int DDRWriteRegMapWidget::rowOf(QListWidgetItem *item) const
{
    return listWgt->row(item);
}

void DDRWriteRegMapWidget::showCmdAddDlg(const Flash2DDRCommand &entry, int index)
{
    DDRWriteRegValueAddDlg dialog(entry, index, this);
    connect(&dialog, &DDRWriteRegValueAddDlg::signalCmdUpdated, this,
            [this](int updatedIndex, const Flash2DDRCommand &updated) { slotCmdUpdated(updatedIndex, updated); });
    DialogSeam::exec(&dialog);
}

// ---------------------------------------------------------------------------

DDRWriteRegValueAddDlg::DDRWriteRegValueAddDlg(const Flash2DDRCommand &entry, int index, QWidget *parent)
    : RecordAddDlg(parent), entryId(entry.id), entryIndex(index)
{
    setObjectName(QStringLiteral("DDRWriteRegValueAddDlg"));
    initUi();
    configWidget->setParameters(entry);
    setWindowTitle(tr("Register Address and Value"));
    setAccessibleName(windowTitle());
}

void DDRWriteRegValueAddDlg::initUi()
{
    configWidget = new DDRBaseConfigWidget(tr("Register Address: "), tr("Register Value: "), DDRValueMask, this);
    mainLayout->addWidget(configWidget);
    mainLayout->addSpacing(10);
    initBottomUi();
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

}  // namespace ImageEditor
