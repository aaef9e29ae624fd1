// The develop window started on a setting file the reader refuses (a stage
// of 4,097 commands): its log pane says why and where the file is, and the
// first Connect, which saves the chosen SoC, keeps the file beside itself
// under a name that says it was refused instead of writing the defaults over
// it; the pane names that new path. The board is the kvn_sim_device program
// on a pseudo terminal, reached over UART through the device dock.

#include "appconfiginfo.h"
#include "commoninfo.h"
#include "devicedock.h"
#include "devicedockwidget.h"
#include "hostilesettingfiles.h"
#include "logdock.h"
#include "mainwindow.h"
#include "plaintextbrowser.h"
#include "romuimode.h"
#include "settingconfig.h"
#include "simdeviceprogram.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace DevelopViews;

namespace {

// Compared without printing: a failure would print hundreds of KB.
bool holds(const QString &path, const QByteArray &bytes)
{
    return kvntest::readFile(path) == bytes;
}

QByteArray overfullOpenStage()
{
    const QByteArray command =
        "<cmd nameId=\"4\" name=\"write-memory\"><param key=\"address\" value=\"0x80000000\"/>"
        "<param key=\"imagePath\" value=\"bin/app.bin\"/><param key=\"memoryId\" value=\"0x10000\"/></cmd>";
    return kvntest::scrambledSettingFile(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings><Base><SocType>KVN7A00/KVN7B00</SocType></Base>"
        "<BatchProd><Open>"
        + command.repeated(SettingConfig::kMaxStageCommands + 1) + "</Open><Close/></BatchProd></Settings>\n");
}

class RefusedSettingFileWindowTest : public kvntest::TempAppFolderTest
{
protected:
    void TearDown() override
    {
        window.reset();
        QThreadPool::globalInstance()->waitForDone(10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString logText() const { return window->logDock()->textBrowser()->toPlainText(); }
    template <typename T> T *child(const char *name) const
    {
        T *found = window->deviceDock()->content()->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(RefusedSettingFileWindowTest, ConnectKeepsTheRefusedFileBesideItAndThePaneSaysWhere)
{
    kvntest::writeFile(appFolder.filePath("config.ini"), "[Base]\nLanguage=1\n");
    const QByteArray refused = overfullOpenStage();
    ASSERT_GT(refused.size(), 200000);
    const QString settingFile = kvntest::writeFile(appFolder.filePath(SettingConfig::xml_name), refused);

    // Start-up's loading: config.ini, then the SoC database, which reads the
    // setting file.
    AppConfigInfo::instance().init();
    CommonInfo::instance()->init();
    ASSERT_EQ(SettingConfig::instance()->path, settingFile);
    ASSERT_TRUE(SettingConfig::instance()->model.openCommands.isEmpty());

    kvntest::SimDeviceProgram board({"--rom-version", "F1.0", "--firmware-version", "F1.0"});
    ASSERT_FALSE(board.port.isEmpty());
    window = std::make_unique<MainWindow>();
    const QString port = board.port;
    window->romUiMode()->setPortLister([port]() { return QStringList{port}; });
    window->deviceDock()->content()->setPortLister([port]() { return QStringList{port}; });

    EXPECT_TRUE(logText().contains("The setting file " + settingFile
                                   + " was refused: stage Open holds more than 4096 commands. The defaults are shown."))
        << logText().toStdString();
    EXPECT_TRUE(logText().contains("The refused setting file is kept: the first save moves it aside in its folder."));
    EXPECT_TRUE(holds(settingFile, refused));

    // The defaults select no SoC: the engineer picks one and connects over
    // UART.
    const QString soc = QStringLiteral("KVN7A00/KVN7B00");
    QComboBox *socs = child<QComboBox>("SltSocCbb");
    ASSERT_TRUE(socs->currentText().isEmpty());
    socs->setCurrentIndex(socs->findText(soc));
    ASSERT_EQ(socs->currentText(), soc);
    child<QComboBox>("SltDeviceCbb")->setCurrentIndex(1);
    ASSERT_EQ(child<QComboBox>("UartPortCbb")->currentText(), port);
    child<QToolButton>("ConnectBtn")->click();
    ASSERT_TRUE(QTest::qWaitFor([this]() { return logText().contains("Commands run finish! Result: success!"); },
                                20000))
        << logText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([]() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 10000));
    EXPECT_EQ(child<QToolButton>("ConnectBtn")->text(), QStringLiteral("Disconnect"));

    // The original bytes lie beside the setting file, under a name that says
    // they were refused; the setting file holds what Connect saved.
    const QStringList copies =
        QDir(appFolder.path()).entryList({SettingConfig::xml_name + ".refused-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(copies.size(), 1) << QDir(appFolder.path()).entryList(QDir::Files).join(' ').toStdString();
    const QString kept = appFolder.filePath(copies.first());
    EXPECT_TRUE(holds(kept, refused));
    EXPECT_TRUE(logText().contains("The refused setting file was moved aside and is kept as " + kept))
        << logText().toStdString();
    SettingConfig reader(appFolder.path());
    ASSERT_TRUE(reader.reload(settingFile));
    EXPECT_EQ(reader.model.base.socType, soc);
}

}  // namespace
