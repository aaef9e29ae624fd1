// The production build as a factory runs it, from outside: the program is
// started from an application folder laid out as the build lays out its own
// (the folder the README starts it in), a robot preloaded into it works the
// window as an operator would (Import of an archive the develop build
// exported, four simulated devices added through "Add New" from the ports
// KVN_EXTRA_SERIAL_PORTS names, START), and the devices' memories are read
// back afterwards.
#include "appconfiginfo.h"
#include "exportconfigthread.h"
#include "romcmd.h"
#include "romtypes.h"
#include "settingconfig.h"
#include "simdeviceprogram.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const uint32_t kAddress = 0x1000;

using kvntest::readFile;
using kvntest::writeFile;

// A file or folder of the built application folder, taken into another one:
// links stay links, folders are made (the built ones hold nothing a run
// needs), files are copied.
bool takeInto(const QString &builtFolder, const QString &folder, const QString &relative)
{
    const QFileInfo built(builtFolder + QLatin1Char('/') + relative);
    const QString target = folder + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (built.isDir())
        return QDir().mkpath(target);
    if (built.isSymLink())
        return QFile::link(built.symLinkTarget(), target);
    return QFile::copy(built.filePath(), target);
}

class ProductionLineTest : public ::testing::Test
{
protected:
    // The archive: the develop build's export worker run on a configuration
    // whose stage Open writes the image and verifies its checksum.
    QString exportArchive(const QByteArray &image)
    {
        const QString folder = developFolder.path();
        EXPECT_TRUE(takeInto(QStringLiteral(KVN_APP_DIR), folder, QStringLiteral("tools/zip/7zzs")));
        AppConfigInfo::instance().init();
        const QString imagePath = folder + QStringLiteral("/bin/app.bin");
        writeFile(imagePath, image);
        SettingConfig *settings = SettingConfig::instance();
        settings->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
        const QMap<QString, QString> target{
            {"memoryId", "0x0"}, {"address", QStringLiteral("0x%1").arg(kAddress, 0, 16)}, {"imagePath", imagePath}};
        settings->model.openCommands = {DownloadCommand(CmdWriteMemory, target),
                                        DownloadCommand(CmdVerifyChecksum, target)};
        const QString archive = folder + QStringLiteral("/out/line.kvnarc");
        QDir().mkpath(folder + QStringLiteral("/out"));
        {
            DevelopViews::ExportConfigThread exporter(archive, false);
            exporter.start();
            EXPECT_TRUE(exporter.wait(60000));
        }
        QCoreApplication::sendPostedEvents();
        return archive;
    }

    // The production build's folder as the build lays it out: the program
    // and what it needs beside it.
    void layOutProductionFolder()
    {
        const QFileInfo program(QStringLiteral(KVN_PRODUCTION_GUI));
        const QString built = program.absolutePath();
        for (const char *needed : {"tools/zip/7zzs", "bl_fw", "dummy_cfg.bin"}) {
            ASSERT_TRUE(QFileInfo::exists(built + QLatin1Char('/') + QLatin1String(needed)))
                << needed << " is missing beside " << program.filePath().toStdString();
            ASSERT_TRUE(takeInto(built, productionFolder.path(), QLatin1String(needed))) << needed;
        }
        ASSERT_TRUE(takeInto(built, productionFolder.path(), program.fileName()));
        // The operator's language: English.
        writeFile(productionFolder.filePath(QStringLiteral("config.ini")), "[Base]\nLanguage=1\n");
    }

    // Runs the production build with the robot's steps until the robot is
    // done and the program has ended; returns the robot's log.
    QStringList runProductionBuild(const QStringList &steps, const QStringList &extraPorts)
    {
        const QString scriptPath = scratch.filePath(QStringLiteral("steps.txt"));
        const QString logPath = scratch.filePath(QStringLiteral("robot.log"));
        writeFile(scriptPath, steps.join(QLatin1Char('\n')).toUtf8());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KVN_EXTRA_SERIAL_PORTS"), extraPorts.join(QLatin1Char(':')));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KVN_UI_ROBOT));
        environment.insert(QStringLiteral("KVN_UI_ROBOT_SCRIPT"), scriptPath);
        environment.insert(QStringLiteral("KVN_UI_ROBOT_LOG"), logPath);
        // The robot is loaded ahead of the sanitizer's run-time library.
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (asan.isEmpty() ? QString() : asan + QLatin1Char(':'))
                               + QStringLiteral("verify_asan_link_order=0"));
        environment.remove(QStringLiteral("KVN_TEST_DIALOG_ANSWERS"));
        environment.remove(QStringLiteral("KVN_TEST_DIALOG_LOG"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(productionFolder.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(productionFolder.filePath(QFileInfo(QStringLiteral(KVN_PRODUCTION_GUI)).fileName()),
                      QStringList());
        EXPECT_TRUE(program.waitForStarted(30000));
        QStringList log;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300000) {
            log = QString::fromUtf8(readFile(logPath)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (log.contains(QStringLiteral("finished")) || log.contains(QStringLiteral("stopped"))
                || program.state() == QProcess::NotRunning)
                break;
            program.waitForFinished(100);
        }
        // A robot that stopped leaves the window open: nobody closes it.
        if (log.contains(QStringLiteral("stopped")))
            program.kill();
        // waitForFinished answers false for a program that has already ended,
        // as it may have during the polling wait above.
        if (program.state() != QProcess::NotRunning && !program.waitForFinished(60000)) {
            ADD_FAILURE() << "the production build did not end after its window was closed";
            program.kill();
            program.waitForFinished(30000);
        }
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        return QString::fromUtf8(readFile(logPath)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QByteArray readBack(const QString &port, int length)
    {
        SerialPortInfo info;
        info.portName = port;
        const QString file = scratch.filePath(QStringLiteral("readback.bin"));
        QFile::remove(file);
        RomCmd::RomCmd rom(QVariant::fromValue(info), DeviceUart);
        EXPECT_EQ(rom.readMemory2File(0, kAddress, uint32_t(length), file), 0) << port.toStdString();
        return readFile(file);
    }

    // The develop build's application folder, where the archive is exported.
    kvntest::TempAppFolder developFolder;
    QTemporaryDir productionFolder;
    QTemporaryDir scratch;
};

TEST_F(ProductionLineTest, ImportAddNewAndStartProgramEveryDeviceAndCountTheOneThatFails)
{
    const QByteArray image = kvntest::imageBytes(48000, 0x2468ace1);
    const QString archive = exportArchive(image);
    ASSERT_TRUE(QFile::exists(archive));
    layOutProductionFolder();

    std::vector<std::unique_ptr<kvntest::SimDeviceProgram>> devices;
    const int failing = 2;
    QStringList ports;
    for (int i = 0; i < 4; ++i) {
        QStringList arguments{"--rom-version", "F1.0"};
        if (i == failing)
            arguments << "--status" << QStringLiteral("%1=1001002").arg(int(CmdWriteMemory));
        devices.push_back(std::make_unique<kvntest::SimDeviceProgram>(arguments));
        ASSERT_FALSE(devices.back()->port.isEmpty());
        ports << devices.back()->port;
    }

    // A fresh folder has no command lists yet, which the window says first.
    QStringList steps{"click\tOK", "trigger\tImportAction", "click\tYes", "open-file\t" + archive, "click\tOK"};
    steps << "click\tTabPortButton";  // the Serial Port page
    for (const QString &port : ports) {
        steps << "click-item\tPortDeviceTable\tAdd New"
              << "choose\tPortBox\t" + port.mid(QStringLiteral("/dev/").size()) << "click\tAddButton";
    }
    steps << "click\tRunSwitchButton"  // START
          << "wait-text\tSerial success\t3"
          << "wait-text\tSerial failure\t1"
          << "wait-text\tSerial connected\t4"
          << "dump\tPortDeviceTable"
          << "click\tRunSwitchButton"  // STOP
          << "close";
    const QStringList log = runProductionBuild(steps, ports);
    ASSERT_TRUE(log.contains("finished")) << log.join("\n").toStdString();

    // One row a device, in the order added; only the failing one failed.
    QStringList rows;
    for (const QString &line : log) {
        if (line.startsWith(QStringLiteral("row\t")))
            rows << line;
    }
    ASSERT_EQ(rows.size(), 5) << log.join("\n").toStdString();
    for (int i = 0; i < 4; ++i) {
        const QStringList cells = rows.at(i + 1).split(QLatin1Char('\t'));
        ASSERT_GE(cells.size(), 5);
        EXPECT_EQ(cells.at(2), ports.at(i));
        const EDeviceStatusType expected = i == failing ? DeviceStatusFailed : DeviceStatusRunSuccess;
        EXPECT_EQ(cells.at(4), EDeviceStatusTypeMessage.value(expected)) << ports.at(i).toStdString();
    }

    for (int i = 0; i < 4; ++i) {
        const QByteArray memory = readBack(ports.at(i), image.size());
        if (i == failing)
            EXPECT_NE(memory, image) << ports.at(i).toStdString();
        else
            EXPECT_EQ(memory, image) << ports.at(i).toStdString();
    }
}

}  // namespace
