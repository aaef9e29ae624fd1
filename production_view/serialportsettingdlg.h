#pragma once

// Adds one serial port to the production view's serial table: lists the
// system's serial ports (those the run controller lists already greyed out)
// and the line settings, and emits the chosen port's record. Only the port
// and the baud rate can be chosen; data bits, parity and stop bits show
// their fixed values.

#include "devicetypes.h"
#include "romuimode.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QVBoxLayout;

class SerialPortSettingDlg : public QDialog
{
    Q_OBJECT
public:
    // ports lists the system's serial ports as device node paths (or bare
    // names); empty: the ports QSerialPortInfo lists.
    explicit SerialPortSettingDlg(QWidget *parent = nullptr, RomCmd::RomUiMode::PortLister ports = {});

signals:
    void signalAddNewSerialPort(const SerialPortInfo &port);

private slots:
    void slotAddBtnClicked();

private:
    void initUi();
    void initComNumUI(int row);
    void initBaudRateUi(int row);
    void initDataBitUi(int row);
    void initParityUi(int row);
    void initStopBitUi(int row);
    void loadQss();
    QComboBox *addRow(int row, const QString &label, const QString &objectName, const QStringList &items);

    void readPortName(SerialPortInfo &port);
    void readBaudRate(SerialPortInfo &port);
    void readDataBit(SerialPortInfo &port);
    void readParity(SerialPortInfo &port);
    void readStopBit(SerialPortInfo &port);

    RomCmd::RomUiMode::PortLister m_ports;
    QVBoxLayout *m_mainLayout = nullptr;
    QGridLayout *m_grid = nullptr;
    QComboBox *m_portBox = nullptr;
    QComboBox *m_baudRateBox = nullptr;
    QComboBox *m_dataBitsBox = nullptr;
    QComboBox *m_parityBox = nullptr;
    QComboBox *m_stopBitsBox = nullptr;
};
