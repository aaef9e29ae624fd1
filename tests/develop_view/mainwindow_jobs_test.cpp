// The develop window's configuration jobs: no job starts beside another job
// or a running command list, one overlay covers them all until the last one
// ends, and closing during an archive job ends the job before the window
// goes.

#include "windowfixture.h"

#include "batchproducttab.h"
#include "buildzippackageinfo.h"
#include "loadingwidget.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>

using namespace developtest;
using namespace DevelopViews;

namespace {

const QString kPackageRunning = QStringLiteral("Build production package is running! Please wait!");
const QString kJobsRunning = QStringLiteral("Some program jobs are running, please wait a moment!");

class JobsTest : public WindowTest
{
protected:
    QString started() const { return appFolder.filePath("archiver-started"); }
    bool waitForArchiver() const
    {
        return QTest::qWaitFor([this]() { return QFileInfo::exists(started()); }, 10000);
    }
    void useSleepingArchiver() { useArchiverStandIn("touch \"" + started() + "\"; exec sleep 30"); }

    void startExport()
    {
        QMetaObject::invokeMethod(window.get(), "slotConfigurationExported",
                                  Q_ARG(QString, appFolder.filePath("out/config.kvnarc")), Q_ARG(bool, false));
    }
    void startPackage()
    {
        kvntest::writeFile(appFolder.filePath("tools/kvn_production_tool"), "production build");
        kvntest::writeFile(appFolder.filePath("dummy_cfg.bin"), QByteArray(16, '\0'));
        kvntest::writeFile(appFolder.filePath("bl_fw/KVN7A00_KVN7B00/fw.bin"), "firmware");
        kvntest::writeFile(appFolder.filePath("lib/libQt5Core.so.5"), "qt");
        kvntest::writeFile(appFolder.filePath("plugins/platforms/libqxcb.so"), "xcb");
        kvntest::writeFile(appFolder.filePath("qt.conf"), "[Paths]\n");
        window->startProductionPackage(BuildZipPackageInfo{appFolder.filePath("out/pkg.zip"), QString()});
    }
    // What each way of starting a job or closing shows while something runs.
    QStringList refusalsOfEveryEntry(kvntest::ScriptedDialogs &dialogs)
    {
        dialogs.clearRequests();
        window->findChild<QAction *>("ImportAction")->trigger();
        window->findChild<QAction *>("ExportAction")->trigger();
        emit central()->batchTab()->signalCreateProductionZipBtnClicked();
        return dialogs.texts();
    }
};

TEST_F(JobsTest, RunningPackageRefusesEveryJobAndTheClose)
{
    kvntest::ScriptedDialogs dialogs;
    useSleepingArchiver();
    window->show();
    startPackage();
    ASSERT_TRUE(waitForArchiver()) << logLines().join("\n").toStdString();
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(SettingConfig::instance()->model.base.productionPackagePath, appFolder.filePath("out/pkg.zip"));

    EXPECT_EQ(refusalsOfEveryEntry(dialogs), repeated(3, kPackageRunning));
    EXPECT_EQ(dialogs.titles(), repeated(3, "Warn"));
    dialogs.clearRequests();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.texts(), QStringList{kPackageRunning});
    EXPECT_TRUE(window->isVisible());
    // The window's end interrupts the package job and waits for it.
    QElapsedTimer timer;
    timer.start();
    window.reset();
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(QFileInfo::exists(appFolder.filePath("out/pkg.zip")));
}

TEST_F(JobsTest, RunningExportRefusesOtherJobsButNotTheClose)
{
    kvntest::ScriptedDialogs dialogs;
    useSleepingArchiver();
    startExport();
    ASSERT_TRUE(waitForArchiver()) << logLines().join("\n").toStdString();
    EXPECT_EQ(refusalsOfEveryEntry(dialogs), repeated(3, kJobsRunning));
}

// Closing during an export ends the export (its 7-Zip is killed) and then
// the window, within a second, with nothing left running.
TEST_F(JobsTest, CloseDuringAnExportEndsItAndThenCloses)
{
    kvntest::ScriptedDialogs dialogs;
    useSleepingArchiver();
    window->show();
    startExport();
    ASSERT_TRUE(waitForArchiver());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(window->close());  // waits for the job, overlay up
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !window->isVisible(); }, 1000));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(hasLine("Exporting configuration finished, result: failed")) << logLines().join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(appFolder.filePath("out/config.kvnarc")));
    window.reset();
}

// One overlay for a run and a job: whichever ends first, it stays until the
// other has ended too.
TEST_F(JobsTest, OverlayStaysUntilTheLastRunOrJobEnds)
{
    // The archiver ends on its own a moment later, failing.
    useArchiverStandIn("touch \"" + started() + "\"; sleep 0.3; exit 1");
    window->show();
    startExport();
    ASSERT_TRUE(waitForArchiver());
    EXPECT_TRUE(overlayShown());

    emit window->romUiMode()->signalRunStarted(true);
    emit window->romUiMode()->signalRunFinished(true, {{"showCmdFinishLog", true}});
    EXPECT_TRUE(overlayShown());  // the export still runs
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !overlayShown(); }, 5000));

    // A run that outlives a job.
    QFile::remove(started());
    window->logDock()->slotClearAllText();
    emit window->romUiMode()->signalRunStarted(false);
    startExport();
    ASSERT_TRUE(waitForArchiver());
    ASSERT_TRUE(QTest::qWaitFor([this]() { return hasLine("Exporting configuration finished, result: failed"); },
                                5000));
    // The window has handled the job's end, which leaves the overlay to the run.
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !window->jobActivity().exportRunning; }, 5000));
    EXPECT_TRUE(overlayShown());
    emit window->romUiMode()->signalSetLoadingWidgetHided();
    EXPECT_FALSE(overlayShown());
}

}  // namespace
