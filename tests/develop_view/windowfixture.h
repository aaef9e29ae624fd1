#pragma once

// A develop main window in a private application folder, with its log pane
// read back as text, the dialog seam answered by the test, and a simulated
// device on a pseudo terminal that the window's run controller can connect
// to (the operating system does not list pseudo terminals, so the fixture's
// port lister does).

#include "appconfiginfo.h"
#include "centralwidget.h"
#include "loadingwidget.h"
#include "commoninfo.h"
#include "logdock.h"
#include "mainwindow.h"
#include "plaintextbrowser.h"
#include "romuimode.h"
#include "scripteddialogs.h"
#include "settingconfig.h"
#include "simdevice.h"
#include "simptyserver.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include "qtprinters.h"

#include <QFile>
#include <QStringList>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace developtest {

const QString kSocEntry = QStringLiteral("KVN7A00/KVN7B00");

inline QStringList repeated(int count, const QString &text)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << text;
    return out;
}

class WindowTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        // English texts, so that lines and boxes read as the tests expect.
        kvntest::writeFile(appFolder.filePath("config.ini"), "[Base]\nLanguage=1\n");
        AppConfigInfo::instance().init();
        CommonSocInfo soc;
        soc.name = kSocEntry;
        CommonInfo::instance()->socInfoList = {soc};
        SettingConfig::instance()->model = SettingsModel();
        SettingConfig::instance()->model.base.socType = kSocEntry;
        window = std::make_unique<DevelopViews::MainWindow>();
        // The device dock's start-up lines (the device list of the selected
        // SoC refreshed) are not what these tests look at.
        window->logDock()->slotClearAllText();
    }

    void TearDown() override
    {
        window.reset();
        if (pty)
            pty->stop();
        QThreadPool::globalInstance()->waitForDone(10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    DevelopViews::CentralWidget *central() const { return window->centralView(); }
    // Shown over the window (whether or not the window itself is on screen).
    bool overlayShown() const { return !window->loadingWidget()->isHidden(); }

    QStringList logLines() const
    {
        const QString text = window->logDock()->textBrowser()->toPlainText();
        QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = line.mid(11);  // after "[hh:mm:ss] "
        return lines;
    }
    bool hasLine(const QString &line) const { return logLines().contains(line); }
    bool waitForLine(const QString &line, int timeoutMs = 10000) const
    {
        return QTest::qWaitFor([&]() { return hasLine(line); }, timeoutMs);
    }

    // A device running firmware (no firmware load on connect) on a pseudo
    // terminal, connected through the window's run controller.
    bool connectSimulatedDevice()
    {
        device.setRomVersion("F1.0");
        device.setFirmwareVersion("F1.0");
        pty = std::make_unique<SimPtyServer>(device);
        if (!pty->start())
            return false;
        const QString path = pty->slavePath();
        window->romUiMode()->setPortLister([path]() { return QStringList{path}; });
        SerialPortInfo port;
        port.portName = path;
        port.status = DeviceStatusDetected;
        window->romUiMode()->slotDeviceConnectTest(QVariant::fromValue(port), DeviceUart, 0);
        // The connect test is a run of its own: done once its finish line is in.
        return QTest::qWaitFor([this]() { return central()->isEnabled(); }, 10000) &&
               waitForLine(QStringLiteral("Commands run finish! Result: success!")) &&
               QTest::qWaitFor([]() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 10000);
    }

    // A /bin/sh script as the application folder's 7-Zip.
    void useArchiverStandIn(const QString &script)
    {
        const QString path = appFolder.filePath("tools/zip/7zzs");
        kvntest::writeFile(path, ("#!/bin/sh\n" + script + "\n").toUtf8(),
                           QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    std::unique_ptr<DevelopViews::MainWindow> window;
};

}  // namespace developtest
