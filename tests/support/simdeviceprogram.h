#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#ifndef KVN_SIM_DEVICE_PATH
#error "KVN_SIM_DEVICE_PATH must name the kvn_sim_device program"
#endif

namespace kvntest {

// One kvn_sim_device program serving a device on a pseudo terminal; it prints
// the terminal's path and ends when its standard input closes.
class SimDeviceProgram
{
public:
    explicit SimDeviceProgram(const QStringList &arguments)
    {
        process.start(QStringLiteral(KVN_SIM_DEVICE_PATH), arguments);
        if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
            port = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~SimDeviceProgram()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }

    QProcess process;
    QString port;
};

}  // namespace kvntest
