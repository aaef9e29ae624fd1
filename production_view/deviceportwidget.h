#pragma once

// The table of serial ports of the production window. Ports join only by
// hand, through the "Add New" row (row 0) and the serial port settings
// dialog; the table remembers each added port's settings while the window
// lives, removes a row when a removal scan misses its port, and adds it again
// with the same settings when the node comes back and config.ini asks for it
// (Base/AutoAddPort). Every added row is announced by callbackNewSerialPort,
// the only way a port reaches the run controller.

#include "devicetypes.h"
#include "romuimode.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QTableWidget;
class QTableWidgetItem;

class DevicePortWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DevicePortWidget(QWidget *parent = nullptr);

    // The one source of the system's serial ports, for the dialog and the
    // removal scan; an empty lister restores the ports QSerialPortInfo lists.
    void setPortLister(RomCmd::RomUiMode::PortLister lister);

    QTableWidget *table() const { return m_table; }

signals:
    void callbackNewSerialPort(const SerialPortInfo &port);

public slots:
    // Arrival: re-adds a port added by hand before, if AutoAddPort is on and
    // it has no row. Removal: every row whose port the system no longer lists
    // goes (the path itself is not consulted).
    void slotUpdatePortDevice(const QString &port, bool isArrival);
    // id: the port's device node path; an unknown id is dropped.
    void slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo);

private slots:
    // A port that already has a row is ignored.
    void slotAddNewSerialPort(const SerialPortInfo &port);
    void slotDeviceListItemClicked(QTableWidgetItem *item);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void initAddNewItem();
    void connectSignals();
    void addNewRow(const SerialPortInfo &port);
    void removeMissingPorts();
    void retranslateUi();
    QStringList headerLabels() const;

    QTableWidget *m_table = nullptr;
    // Port path to the item in column 0 of its row; the table owns the item.
    QMap<QString, QTableWidgetItem *> m_rowMap;
    QTableWidgetItem *m_addNewItem = nullptr;
    // Port path to the settings it was last added with; never shrinks, never
    // saved.
    QMap<QString, SerialPortInfo> m_portMap;
    RomCmd::RomUiMode::PortLister m_portLister;
};
