#pragma once

// An OTP tab wired to a run controller as the central widget wires it, with
// every run going to one serial port; simulated devices serve that port on a
// pseudo terminal, in this process (SimPtyServer) or as the kvn_sim_device
// program.

#include "otptab.h"
#include "romuimode.h"
#include "simdeviceprogram.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QThreadPool>
#include <QVariant>

#include <memory>

namespace otptest {

inline SerialPortInfo detectedPort(const QString &path)
{
    SerialPortInfo port;
    port.portName = path;
    port.status = DeviceStatusDetected;
    return port;
}

class TabRunRig
{
public:
    TabRunRig(DevelopViews::OTPTab *tab, QStringList *logs) : tab(tab)
    {
        using Tab = DevelopViews::OTPTab;
        using Ui = RomCmd::RomUiMode;
        Ui *u = &ui;
        QObject::connect(tab, &Tab::signalLinkedCommandsRun, u,
                         [this](QString uuid, QList<DownloadCommand> list, bool noOtpQuery, bool progress, bool finishLog) {
                             ui.slotDeviceLinkedDownloadTask(handle, DeviceUart, uuid, list, QString(), true, noOtpQuery,
                                                             progress, finishLog);
                         });
        QObject::connect(tab, &Tab::signalLinkedCommandsEndSend, u, &Ui::slotLinkedCommandsEndSend);
        QObject::connect(tab, &Tab::signalCommondsRun, u,
                         [this](QList<DownloadCommand> list) { ui.slotDeviceDownloadTask(handle, DeviceUart, list); });
        QObject::connect(u, &Ui::signalLinkedRomMemoryQueried, tab, &Tab::slotLinkedRomMemoryQueried);
        QObject::connect(u, &Ui::signalLinkedMemoryDataReadFinished, tab, &Tab::slotLinkedMemoryDataReadFinished);
        QObject::connect(u, &Ui::signalLinkedStepFinished, tab,
                         [tab](QString uuid, int step, bool result, QMap<QString, QVariant>) {
                             tab->slotLinkedStepFinished(uuid, step, result);
                         });
        QObject::connect(u, &Ui::signalRunFinished, tab, [this, tab](bool result, QMap<QString, QVariant> info) {
            ++finishedRuns;
            tab->slotCmdRunFinished(result, info);
        });
        QObject::connect(u, &Ui::signalAddLogs, tab, [logs](QString text, LogLevel level) {
            *logs << QStringLiteral("%1 %2").arg(level).arg(text);
        });
    }

    // As the closing window does: no link is left open, no task runs on.
    ~TabRunRig()
    {
        ui.endOpenLinkedTasks();
        QThreadPool::globalInstance()->waitForDone(20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void usePort(const QString &path) { handle = QVariant::fromValue(detectedPort(path)); }

    static bool poolIdle() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }

    bool waitForLink(const QString &uuid, int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return !ui.hasOpenLinkedTask(uuid) && poolIdle(); }, timeoutMs);
    }

    // The tab's read link is over; the read view holds what the device gave.
    bool waitForRead()
    {
        return QTest::qWaitFor([&] { return tab->currentLinkUuid().isEmpty() && poolIdle(); }, 20000);
    }

    DevelopViews::OTPTab *tab;
    RomCmd::RomUiMode ui;
    QVariant handle;
    int finishedRuns = 0;
};

using kvntest::SimDeviceProgram;

}  // namespace otptest
