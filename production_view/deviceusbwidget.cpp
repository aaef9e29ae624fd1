/*
 * Lists the USB devices whose vendor and product ids match the current SoC settings, one row each,
 * and shows their progress. Arrivals and removals come through slotUpdateUsbDevice() and progress
 * through slotDownloadTaskUpdate(). Both find the row through m_rowMap, which is keyed by device
 * path and points to items the table owns; the instance id is only the displayed name.
 */
#include "deviceusbwidget.h"

#include "commoninfo.h"
#include "devicerowformat.h"
#include "devicetable.h"

#include <QDebug>
#include <QEvent>
#include <QTableWidget>
#include <QVBoxLayout>

DeviceUsbWidget::DeviceUsbWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceUsbWidget"));
    initUi();
}

QStringList DeviceUsbWidget::headerLabels() const
{
    return {tr("InstanceId"), tr("CommandStep"), tr("Status"), tr("Progress")};
}

void DeviceUsbWidget::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("UsbDeviceTable"));
    m_table->setAccessibleName(tr("USB devices"));
    DeviceTable::setUp(m_table, headerLabels());
    layout->addWidget(m_table);
}

void DeviceUsbWidget::slotUpdateUsbDevice(const UsbInfo &info, bool isArrival)
{
    // Removal is handled before the id filter, so a listed device goes even if the current SoC has
    // changed since it arrived. A path without a row yields a null item and changes nothing.
    if (!isArrival) {
        QTableWidgetItem *item = m_rowMap.take(info.devicePath);
        // Row 0 is a device row here, unlike in the serial table, so it may be removed.
        if (item != nullptr && item->row() >= 0)
            m_table->removeRow(item->row());
        return;
    }
    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
    // One differing id is enough to reject the device. The check applies to this arrival only;
    // rows already listed are not checked again.
    if (static_cast<uint32_t>(info.vendorId) != soc.vid || static_cast<uint32_t>(info.productId) != soc.pid) {
        qInfo().noquote() << QStringLiteral("\"%1\"  is not include in filter list!").arg(info.instanceId);
        return;
    }
    // A repeated arrival keeps the existing row and the progress it shows.
    if (m_rowMap.contains(info.devicePath))
        return;
    addNewRow(info);
}

void DeviceUsbWidget::addNewRow(const UsbInfo &info)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto *name = new QTableWidgetItem(info.instanceId);
    name->setData(Qt::UserRole, info.devicePath);
    m_table->setItem(row, DeviceTable::ColumnName, name);
    m_rowMap.insert(info.devicePath, name);
    DeviceTable::fillNewRow(m_table, row, info.status, this);
}

void DeviceUsbWidget::slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo)
{
    QTableWidgetItem *item = m_rowMap.value(id, nullptr);
    if (item == nullptr)
        return;
    DeviceTable::applyTaskInfo(m_table, item->row(), taskInfo);
}

void DeviceUsbWidget::retranslateUi()
{
    m_table->setHorizontalHeaderLabels(headerLabels());
    m_table->setAccessibleName(tr("USB devices"));
    DeviceTable::retranslateStatuses(m_table, 0);
}

void DeviceUsbWidget::changeEvent(QEvent *event)
{
    // The null test covers an event that arrives before initUi() has made the table.
    if (event->type() == QEvent::LanguageChange && m_table != nullptr)
        retranslateUi();
    QWidget::changeEvent(event);
}
