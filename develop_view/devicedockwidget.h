#pragma once

// The device dock's content: the SoC series of the board, the transport
// (USB-HID or UART), the device or serial port, connect and disconnect, and
// the custom USB vendor/product ID pairs kept in the setting file. It does no
// device work itself: a connect request leaves as signalDeviceConnectTest,
// the run controller's answer comes back to slotDeviceConnectTestFinished.

#include "devicedocklogic.h"
#include "devicetypes.h"
#include "serialportlister.h"

#include <QVariant>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QToolButton;

namespace DevelopViews {

enum EUsbVidPidOpType : int {
    Normal = 0,
    Edit = 1,
    Delete = 2,
};

class DeviceDockWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceDockWidget(QWidget *parent = nullptr);

    // Selects the entry of CommonInfo::currentSocType(); runs the selection
    // handling also when it is already selected.
    void loadSoc();
    // The serial ports the scan lists; RomCmd::serialPortNames by default.
    void setPortLister(RomCmd::PortLister lister);
    EUsbVidPidOpType operationType() const { return m_opType; }

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalUsbRefreshBtnClicked();
    void signalDeviceConnectTest(QVariant info, EDeviceType type, int connectCnt = 0);
    void signalDeviceDisconnected();

public slots:
    void slotUpdateUsbDevice(UsbInfo info, bool isArrival);
    void slotUpdatePortDevice(QString port, bool isArrival);
    void slotDeviceConnectTestFinished(QVariant info, EDeviceType type, bool result);
    void slotReloadConfiguration();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slotSltSocCbbIndexChanged(int index);
    void slotSltDeviceTypeCbbIndexChanged(int index);
    void slotUsbEditBtnClicked();
    void slotUsbAddBtnClicked();
    void slotUsbCancelBtnClicked();
    void slotUsbDelBtnClicked();
    void slotUartRefreshBtnClicked();
    void slotConnectBtnClicked(bool checked);
    void slotSltSocCbbTrashBtnClicked();

private:
    void initUi();
    QWidget *initUsbPage();
    QWidget *initUartPage();
    void loadQss();
    void connectSignals();
    void retranslateUi();

    void updateSoCCbbItems();
    void addSocItem(const QString &name, int vid, int pid, bool removable);
    void updateSocListWidth();
    bool isSoCUsbCustom(int vid, int pid) const;
    // Fields from the selected entry's key (cleared without a selection).
    void setFieldsFromSelection();
    void setOperationType(EUsbVidPidOpType type);
    void refreshDeviceList();
    void removeSoCItem(int index);
    void setUiEnabled(bool enabled);
    void setUiConnectState(bool connected);
    void connectUsb();
    void connectUart();

    QLabel *m_socLabel = nullptr;
    QComboBox *m_socCombo = nullptr;
    QListWidget *m_socList = nullptr;
    QLabel *m_typeLabel = nullptr;
    QComboBox *m_typeCombo = nullptr;
    QToolButton *m_connectBtn = nullptr;
    QStackedWidget *m_pages = nullptr;

    QLabel *m_deviceLabel = nullptr;
    QComboBox *m_usbCombo = nullptr;
    QLabel *m_vidLabel = nullptr;
    QLabel *m_pidLabel = nullptr;
    QLineEdit *m_vidEdit = nullptr;
    QLineEdit *m_pidEdit = nullptr;
    QToolButton *m_addBtn = nullptr;
    QToolButton *m_cancelBtn = nullptr;
    QToolButton *m_editBtn = nullptr;
    QToolButton *m_delBtn = nullptr;

    QLabel *m_uartLabel = nullptr;
    QComboBox *m_portCombo = nullptr;
    QToolButton *m_refreshBtn = nullptr;
    QLabel *m_baudLabel = nullptr;
    QComboBox *m_baudCombo = nullptr;
    QLabel *m_dataBitsLabel = nullptr;
    QComboBox *m_dataBitsCombo = nullptr;
    QLabel *m_parityLabel = nullptr;
    QComboBox *m_parityCombo = nullptr;
    QLabel *m_stopBitsLabel = nullptr;
    QComboBox *m_stopBitsCombo = nullptr;

    EUsbVidPidOpType m_opType = Normal;
    // The device of the connect request or connection under way (device
    // path or port path); empty while idle.
    QString m_activeDevice;
    RomCmd::PortLister m_portLister;
};

}  // namespace DevelopViews
