// Runs one production stage list (write-memory of an image and its
// verify-checksum) on 1, 4 and 16 simulated serial devices at once through
// the production run controller, each device on its own pseudo terminal
// paced at the line speed, and prints every run's time and the scaling
// ratio: aggregate rate / (N x single-device rate), i.e. t(1) / t(N).
// The thread pool keeps the sizing the run controller gives it, as in the
// programs; parallel_bench.sh also runs it with the core count forced to 4.
//
// Usage: kvn_parallel_bench [--size BYTES] [--baud N] [--devices 1,4,16]

#include "appconfiginfo.h"
#include "appfolder.h"
#include "devicelistinfo.h"
#include "romtypes.h"
#include "romuimode.h"
#include "settingconfig.h"

#include "simdevice.h"
#include "simptyserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Options {
    int size = 256 * 1024;
    int baud = 921600;
    QList<int> counts{1, 4, 16};
};

Options parse(const QStringList &arguments)
{
    Options options;
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString &name = arguments.at(i);
        const QString &value = arguments.at(i + 1);
        if (name == "--size")
            options.size = value.toInt();
        else if (name == "--baud")
            options.baud = value.toInt();
        else if (name == "--devices") {
            options.counts.clear();
            for (const QString &count : value.split(','))
                options.counts << count.toInt();
        }
    }
    return options;
}

// Waits in the event loop until done() or the deadline.
template <typename Done>
bool waitFor(Done done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Seconds for count devices to run the stage list at once, or -1.
double runDevices(int count, const Options &options, int *succeeded)
{
    std::vector<std::unique_ptr<SimDevice>> devices;
    std::vector<std::unique_ptr<SimPtyServer>> servers;
    DeviceListInfo::instance()->portList.clear();
    RomCmd::RomUiMode controller;
    for (int i = 0; i < count; ++i) {
        devices.push_back(std::make_unique<SimDevice>());
        devices.back()->setRomVersion("F1.0");
        devices.back()->setLineSpeed(uint32_t(options.baud));
        servers.push_back(std::make_unique<SimPtyServer>(*devices.back()));
        servers.back()->setPaced(true);
        if (!servers.back()->start()) {
            std::fprintf(stderr, "cannot start a pseudo terminal: %s\n", servers.back()->errorString().c_str());
            return -1;
        }
        SerialPortInfo port;
        port.portName = servers.back()->slavePath();
        port.baudRate = options.baud;
        port.status = DeviceStatusDetected;
        controller.slotNewSerialPort(port);
    }
    int finished = 0;
    *succeeded = 0;
    QObject::connect(&controller, &RomCmd::RomUiMode::signalRunFinished, [&](bool result, const QVariantMap &) {
        finished += 1;
        *succeeded += result ? 1 : 0;
    });
    QElapsedTimer timer;
    timer.start();
    controller.slotDownloadStarted(true);
    const bool done = waitFor([&]() { return finished >= count; }, 600000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    controller.slotDownloadStarted(false);
    waitFor([]() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 60000);
    QCoreApplication::processEvents();
    DeviceListInfo::instance()->portList.clear();
    return done ? seconds : -1;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
    QCoreApplication app(argc, argv);
    const Options options = parse(app.arguments());

    QTemporaryDir folder;
    AppFolder::setPathForTests(folder.path());
    AppConfigInfo::instance().init();
    registerRomMetaTypes();
    QDir().mkpath(folder.filePath("bin"));
    const QString imagePath = folder.filePath("bin/image.bin");
    QFile image(imagePath);
    if (!image.open(QIODevice::WriteOnly))
        return 1;
    QByteArray bytes(options.size, '\0');
    uint32_t x = 0x13579bdf;
    for (char &byte : bytes) {
        x = x * 1103515245u + 12345u;
        byte = char(x >> 24);
    }
    image.write(bytes);
    image.close();
    const QMap<QString, QString> target{{"memoryId", "0x0"}, {"address", "0x1000"}, {"imagePath", imagePath}};
    SettingConfig *settings = SettingConfig::instance();
    settings->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    settings->model.openCommands = {DownloadCommand(CmdWriteMemory, target), DownloadCommand(CmdVerifyChecksum, target)};

    std::printf("stage list: write-memory of %d bytes and verify-checksum, paced at %d baud\n", options.size,
                options.baud);
    {
        // The sizing the programs ship: the run controller sets it when it is made.
        RomCmd::RomUiMode controller;
        std::printf("cores (Qt's idealThreadCount) %d, pool thread limit %d\n", QThread::idealThreadCount(),
                    QThreadPool::globalInstance()->maxThreadCount());
    }
    double single = -1;
    int status = 0;
    for (int count : options.counts) {
        int succeeded = 0;
        const double seconds = runDevices(count, options, &succeeded);
        if (seconds < 0 || succeeded != count) {
            std::printf("devices %2d  failed (%d of %d succeeded)\n", count, succeeded, count);
            status = 1;
            continue;
        }
        if (count == 1)
            single = seconds;
        const double aggregate = double(options.size) * count / seconds / 1024.0;
        std::printf("devices %2d  seconds %7.3f  aggregate %8.1f KiB/s", count, seconds, aggregate);
        if (single > 0)
            std::printf("  ratio %.3f", single / seconds);
        std::printf("\n");
        std::fflush(stdout);
    }
    AppFolder::setPathForTests(QString());
    return status;
}
