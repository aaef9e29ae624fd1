/*
 * Builds a form of five combo boxes over an Add button and turns their texts into one
 * SerialPortInfo. The constructor creates the rows first, then selects the defaults and locks
 * three of the boxes. A click on Add passes one record through the read functions, which leave the
 * parsing to SerialPortSettings, and the filled record goes out through signalAddNewSerialPort
 * before the dialog closes. The port list is taken once, while the form is built, so a port
 * plugged in later shows only in a new dialog.
 */
#include "serialportsettingdlg.h"

#include "devicelistinfo.h"
#include "dialogseam.h"
#include "serialportlister.h"
#include "serialportsettings.h"
#include "stylesheet.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QSet>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

// An empty lister is replaced by RomCmd::serialPortNames in the initialiser list, because initUi()
// already calls m_ports() to fill the port box.
SerialPortSettingDlg::SerialPortSettingDlg(QWidget *parent, RomCmd::RomUiMode::PortLister ports)
    : QDialog(parent)
    , m_ports(ports ? std::move(ports) : RomCmd::PortLister(&RomCmd::serialPortNames))
{
    setObjectName(QStringLiteral("SerialPortSettingDlg"));
    setAccessibleName(tr("Serial port settings"));
    initUi();
    loadQss();
    setFixedSize(400, 300);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The baud rate box is editable, so this text is shown whether or not the list holds it. The
    // three boxes below are not: there setCurrentText only selects an item with exactly this text
    // and otherwise changes nothing.
    m_baudRateBox->setCurrentText(QStringLiteral("115200"));
    m_dataBitsBox->setCurrentText(QStringLiteral("8"));
    m_parityBox->setCurrentText(QStringLiteral("None"));
    m_stopBitsBox->setCurrentText(QStringLiteral("1"));
    // A disabled box still returns its currentText(), so the read functions get these fixed values
    // on Add.
    m_dataBitsBox->setEnabled(false);
    m_parityBox->setEnabled(false);
    m_stopBitsBox->setEnabled(false);
}

void SerialPortSettingDlg::initUi()
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(0);
    m_grid = new QGridLayout();
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(5);
    m_mainLayout->addLayout(m_grid);
    // The argument is the grid row, which places the row; the order of the calls sets the order of
    // the Tab key.
    initComNumUI(0);
    initBaudRateUi(1);
    initDataBitUi(2);
    initParityUi(3);
    initStopBitUi(4);

    // The stretch takes the spare height, which keeps the rows together at the top and the button
    // at the bottom.
    m_mainLayout->addStretch();
    auto *addButton = new QToolButton(this);
    addButton->setObjectName(QStringLiteral("AddButton"));
    addButton->setText(tr("Add"));
    addButton->setAccessibleName(tr("Add"));
    m_mainLayout->addWidget(addButton, 0, Qt::AlignHCenter);
    m_mainLayout->addSpacing(10);
    connect(addButton, &QToolButton::clicked, this, &SerialPortSettingDlg::slotAddBtnClicked);
}

QComboBox *SerialPortSettingDlg::addRow(int row, const QString &label, const QString &objectName,
                                        const QStringList &items)
{
    auto *caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("DescLabel"));
    auto *box = new QComboBox(this);
    box->setObjectName(objectName);
    box->setAccessibleName(label.trimmed());
    box->setView(new QListView(box));
    box->addItems(items);
    caption->setBuddy(box);
    m_grid->addWidget(caption, row, 0);
    m_grid->addWidget(box, row, 1);
    return box;
}

void SerialPortSettingDlg::initComNumUI(int row)
{
    m_portBox = addRow(row, tr("Serial Port Number: "), QStringLiteral("PortBox"), {});
    // Holds the port names as the device list stores them. They are compared with full paths such
    // as "/dev/ttyUSB0", the form readPortName() gives a new record.
    QSet<QString> listed;
    for (const SerialPortInfo &port : qAsConst(DeviceListInfo::instance()->portList))
        listed.insert(port.portName);
    // A combo box's default model is a QStandardItemModel, whose items carry flags of their own;
    // that is how a single row can be greyed out.
    auto *model = qobject_cast<QStandardItemModel *>(m_portBox->model());
    const QStringList ports = m_ports();
    for (const QString &port : ports) {
        const QString path = SerialPortSettings::portPath(port);
        m_portBox->addItem(SerialPortSettings::displayName(path));
        // A port the run controller lists already has a row: adding it again
        // would leave a second row that never updates.
        const int index = m_portBox->count() - 1;
        const Qt::ItemFlags flags =
            listed.contains(path) ? Qt::NoItemFlags : (Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (model != nullptr)
            model->item(index)->setFlags(flags);
    }
    // The first item added to an empty box becomes the current one. Clearing it makes the user
    // choose, and lets slotAddBtnClicked() tell "nothing chosen" by the empty text.
    m_portBox->setCurrentIndex(-1);
}

void SerialPortSettingDlg::initBaudRateUi(int row)
{
    m_baudRateBox = addRow(row, tr("Baud Rate: "), QStringLiteral("BaudRateBox"), serial_baudRates);
    m_baudRateBox->setEditable(true);
}

void SerialPortSettingDlg::initDataBitUi(int row)
{
    m_dataBitsBox = addRow(row, tr("Data Bit: "), QStringLiteral("DataBitsBox"), serial_dataBits);
}

void SerialPortSettingDlg::initParityUi(int row)
{
    m_parityBox = addRow(row, tr("Parity Bit: "), QStringLiteral("ParityBox"), serial_parityBits);
}

void SerialPortSettingDlg::initStopBitUi(int row)
{
    m_stopBitsBox = addRow(row, tr("Stop Bit: "), QStringLiteral("StopBitsBox"), serial_stopBits);
}

void SerialPortSettingDlg::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/serialportsettingdlg.qss"));
}

void SerialPortSettingDlg::slotAddBtnClicked()
{
    if (m_portBox->currentText().isEmpty()) {
        DialogSeam::warning(this, QCoreApplication::translate("QDialog", "Error"),
                            QCoreApplication::translate("QDialog", "Please select a valid serial port!"));
        return;
    }
    SerialPortInfo port;
    readPortName(port);
    readBaudRate(port);
    readDataBit(port);
    readParity(port);
    readStopBit(port);
    port.status = DeviceStatusDetected;
    emit signalAddNewSerialPort(port);
    close();
}

void SerialPortSettingDlg::readPortName(SerialPortInfo &port)
{
    // The box shows the short name, so the prefix is put back: "ttyUSB0" becomes "/dev/ttyUSB0".
    port.portName = SerialPortSettings::portPath(m_portBox->currentText());
}

void SerialPortSettingDlg::readBaudRate(SerialPortInfo &port)
{
    const QString text = m_baudRateBox->currentText();
    // The box takes free text, so "", "abc" or "0" can arrive here. The port is still added, with
    // 115200 and a warning in the log.
    if (!SerialPortSettings::readBaudRate(text, &port.baudRate)) {
        port.baudRate = SerialPortSettings::DefaultBaudRate;
        qWarning().noquote() << QStringLiteral("Baud rate is not corrent: ") + text
                                    + QStringLiteral(" set to default 115200!");
    }
}

void SerialPortSettingDlg::readDataBit(SerialPortInfo &port)
{
    // A text the parser does not know would leave the field as SerialPortInfo initialised it; the
    // same holds for parity and stop bits.
    SerialPortSettings::readDataBits(m_dataBitsBox->currentText(), &port.dataBits);
}

void SerialPortSettingDlg::readParity(SerialPortInfo &port)
{
    SerialPortSettings::readParity(m_parityBox->currentText(), &port.parity);
}

void SerialPortSettingDlg::readStopBit(SerialPortInfo &port)
{
    SerialPortSettings::readStopBits(m_stopBitsBox->currentText(), &port.stopBits);
}
