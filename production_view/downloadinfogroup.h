#pragma once

// The framed "Download Infomation" panel left of the run switch: for USB-HID
// devices and for serial ports, how many connected, succeeded and failed, and
// the failure rate. The figures live in memory only, from zero at start-up.

#include "devicetypes.h"
#include "downloadcounters.h"
#include "infogroup.h"

#include <QVariant>

class QGridLayout;
class QLabel;

class DownloadInfoGroup : public InfoGroup
{
    Q_OBJECT
public:
    DownloadInfoGroup(const QString &title, QWidget *parent = nullptr);

    const DownloadCounters &counters() const { return m_counters; }

public slots:
    // Every finished connection test counts as a connection, failed or not.
    void slotDeviceConnectTestFinished(const QVariant &info, EDeviceType type, bool result,
                                       const QVariantMap &stepResultInfoMap);
    // Counts a run by the device type of the run's last progress record
    // ("linkedTaskInfo"); a map without one counts nothing.
    void slotRunFinished(bool result, const QVariantMap &resultInfoMap);

protected:
    void changeEvent(QEvent *event) override;
    void initContent() override;

private:
    // The labels of one transport's block.
    struct Block {
        QLabel *title = nullptr;
        QLabel *connectedCaption = nullptr;
        QLabel *successCaption = nullptr;
        QLabel *failureCaption = nullptr;
        QLabel *rateCaption = nullptr;
        QLabel *successValue = nullptr;
        QLabel *failureValue = nullptr;
        QLabel *connectedValue = nullptr;
        QLabel *rateValue = nullptr;
    };

    void initUsbLayout();
    void initPortLayout();
    void initBlock(Block &block, int column, const QString &prefix);
    void retranslateUi();
    Block *blockOf(int deviceType);

    QGridLayout *m_grid = nullptr;
    Block m_usb;
    Block m_serial;
    DownloadCounters m_counters;
};
