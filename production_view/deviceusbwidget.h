#pragma once

// The table of USB-HID devices of the production window: a row per device of
// the current SoC, from its arrival to its removal, with the command step,
// the status in its colour and the progress of the running command.

#include "devicetypes.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QTableWidget;
class QTableWidgetItem;

class DeviceUsbWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceUsbWidget(QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }

public slots:
    // Arrival: a row for a device of the current SoC's vendor and product
    // (one line in the log for any other, a repeat changes nothing).
    // Removal: the device's row goes, if it has one.
    void slotUpdateUsbDevice(const UsbInfo &info, bool isArrival);
    // id: the device path of the row; an unknown id is dropped.
    void slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void addNewRow(const UsbInfo &info);
    void retranslateUi();
    QStringList headerLabels() const;

    QTableWidget *m_table = nullptr;
    // Device path to the item in column 0 of its row; the table owns the item.
    QMap<QString, QTableWidgetItem *> m_rowMap;
};
