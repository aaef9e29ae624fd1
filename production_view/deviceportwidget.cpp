/*
 * Keeps one table row per added serial port below the fixed "Add New" row. A port comes in from
 * the settings dialog or from the arrival of one already known, and both paths end in
 * slotAddNewSerialPort, which stores the settings, adds the row and then emits
 * callbackNewSerialPort. m_rowMap finds the row for progress updates and removal, while m_portMap
 * keeps the settings after the row has gone.
 */
#include "deviceportwidget.h"

#include "appconfiginfo.h"
#include "devicerowformat.h"
#include "devicetable.h"
#include "dialogseam.h"
#include "serialportsettingdlg.h"
#include "serialportlister.h"
#include "serialportsettings.h"

#include <QEvent>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

DevicePortWidget::DevicePortWidget(QWidget *parent)
    : QWidget(parent)
    , m_portLister(&RomCmd::serialPortNames)
{
    setObjectName(QStringLiteral("DevicePortWidget"));
    initUi();
    connectSignals();
}

// m_portLister is never left empty, so removeMissingPorts() calls it without a check.
void DevicePortWidget::setPortLister(RomCmd::RomUiMode::PortLister lister)
{
    m_portLister = lister ? std::move(lister) : RomCmd::PortLister(&RomCmd::serialPortNames);
}

QStringList DevicePortWidget::headerLabels() const
{
    return {tr("Name"), tr("CommandStep"), tr("Status"), tr("Progress")};
}

void DevicePortWidget::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("PortDeviceTable"));
    m_table->setAccessibleName(tr("Serial ports"));
    DeviceTable::setUp(m_table, headerLabels());
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_table);
    // Needs the four columns made by setUp(), since it puts an item in column 0 and spans it
    // across all of them.
    initAddNewItem();
}

void DevicePortWidget::initAddNewItem()
{
    m_table->insertRow(0);
    m_addNewItem = new QTableWidgetItem(QIcon(QStringLiteral(":/img/add")), tr("Add New"));
    m_table->setRowHeight(0, 30);
    m_table->setItem(0, DeviceTable::ColumnName, m_addNewItem);
    m_table->setSpan(0, 0, 1, 4);
}

void DevicePortWidget::connectSignals()
{
    connect(m_table, &QTableWidget::itemClicked, this, &DevicePortWidget::slotDeviceListItemClicked);
}

void DevicePortWidget::slotDeviceListItemClicked(QTableWidgetItem *item)
{
    if (item == nullptr || item->tableWidget() == nullptr || item->row() != 0)
        return;
    SerialPortSettingDlg dialog(this, m_portLister);
    connect(&dialog, &SerialPortSettingDlg::signalAddNewSerialPort, this, &DevicePortWidget::slotAddNewSerialPort);
    DialogSeam::exec(&dialog);
}

// The row is added before the signal goes out, so a progress update sent in answer already finds
// it.
void DevicePortWidget::slotAddNewSerialPort(const SerialPortInfo &port)
{
    if (m_rowMap.contains(port.portName))
        return;
    m_portMap.insert(port.portName, port);
    addNewRow(port);
    repaint();
    emit callbackNewSerialPort(port);
}

// The map holds the item, not a row number, because removing a row shifts those below it;
// item->row() gives the current position.
void DevicePortWidget::addNewRow(const SerialPortInfo &port)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto *name = new QTableWidgetItem(port.portName);
    name->setData(Qt::UserRole, port.portName);
    name->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, DeviceTable::ColumnName, name);
    m_rowMap.insert(port.portName, name);
    DeviceTable::fillNewRow(m_table, row, port.status, this);
}

void DevicePortWidget::slotUpdatePortDevice(const QString &port, bool isArrival)
{
    if (!isArrival) {
        removeMissingPorts();
        return;
    }
    if (!AppConfigInfo::instance().isAutoAddPort() || m_rowMap.contains(port))
        return;
    const auto known = m_portMap.constFind(port);
    if (known == m_portMap.constEnd())
        return;
    slotAddNewSerialPort(known.value());
}

void DevicePortWidget::removeMissingPorts()
{
    QSet<QString> present;
    const QStringList ports = m_portLister();
    for (const QString &port : ports)
        present.insert(SerialPortSettings::portPath(port));
    // The keys are copied first because take() changes the map inside the loop. With rows for A
    // and B and only B still present, A's row goes and B moves from row 2 to row 1.
    const QStringList listed = m_rowMap.keys();
    for (const QString &path : listed) {
        if (present.contains(path))
            continue;
        // The entry leaves the map before removeRow() deletes the item, so no dangling pointer
        // stays behind. The test for a row above 0 protects "Add New".
        QTableWidgetItem *item = m_rowMap.take(path);
        if (item->row() > 0)
            m_table->removeRow(item->row());
    }
}

void DevicePortWidget::slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo)
{
    QTableWidgetItem *item = m_rowMap.value(id, nullptr);
    if (item == nullptr)
        return;
    DeviceTable::applyTaskInfo(m_table, item->row(), taskInfo);
}

void DevicePortWidget::retranslateUi()
{
    m_table->setHorizontalHeaderLabels(headerLabels());
    m_table->setAccessibleName(tr("Serial ports"));
    m_addNewItem->setText(tr("Add New"));
    // Starts at row 1 because row 0 is "Add New" and has no status.
    DeviceTable::retranslateStatuses(m_table, 1);
}

void DevicePortWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_table != nullptr)
        retranslateUi();
    QWidget::changeEvent(event);
}
