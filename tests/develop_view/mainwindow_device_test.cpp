// The develop window with a simulated device on a pseudo terminal: lists the
// tabs emit reach the device through the central widget and the run
// controller, and what the device run reports comes back to the window;
// a list that runs holds off jobs and the close, a link that waits idle for
// its next list does not.

#include "windowfixture.h"

#include "loadingwidget.h"
#include "memoryviewtab.h"
#include "otptab.h"

#include <QAction>
#include <QSignalSpy>
#include <QTextBlock>

#include <algorithm>

using namespace developtest;
using namespace DevelopViews;

namespace {

const QString kSuccess = QStringLiteral("Commands run finish! Result: success!");

QList<DownloadCommand> queries(int count)
{
    QList<DownloadCommand> list;
    for (int i = 0; i < count; ++i)
        list << DownloadCommand(CmdQueryRte, {{"rteId", "3"}});  // boot status
    return list;
}

class DeviceRunTest : public WindowTest
{
protected:
    int queriesHeard() const
    {
        const std::vector<uint8_t> tags = device.hostTags();
        return int(std::count(tags.begin(), tags.end(), uint8_t(1)));  // query-rte
    }
};

TEST_F(DeviceRunTest, TabListReachesTheDeviceAndProgressLinesAndTheFinishComeBack)
{
    ASSERT_TRUE(connectSimulatedDevice()) << logLines().join("\n").toStdString();
    EXPECT_TRUE(window->imageEditAction()->isEnabled());
    const QStringList connectLines = logLines();
    ASSERT_TRUE(std::any_of(connectLines.begin(), connectLines.end(), [](const QString &line) {
        return line.startsWith("Connect Device Success! Type: UART ROM Version: F1.0");
    })) << connectLines.join("\n").toStdString();
    const int heardBefore = queriesHeard();
    window->logDock()->slotClearAllText();

    QSignalSpy progress(window->romUiMode(), &RomCmd::RomUiMode::callbackDownloadTaskUpdate);
    bool overlaySeen = false;
    QObject::connect(window->romUiMode(), &RomCmd::RomUiMode::signalRunStarted, window.get(),
                     [&]() { overlaySeen = overlaySeen || overlayShown(); });
    emit central()->memoryViewTab()->signalCommondsRun(queries(3));
    ASSERT_TRUE(waitForLine(kSuccess)) << logLines().join("\n").toStdString();

    // The runner asks for the supported commands first, then the three.
    EXPECT_GE(queriesHeard() - heardBefore, 3);
    const std::vector<uint8_t> tags = device.hostTags();
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(tags.end() - 3, tags.end()), std::vector<uint8_t>(3, 1));
    EXPECT_TRUE(overlaySeen);
    EXPECT_FALSE(overlayShown());
    EXPECT_GE(progress.count(), 3);
    const QStringList lines = logLines();
    EXPECT_EQ(lines.first(), QStringLiteral("Commands run start!"));
    EXPECT_EQ(lines.last(), kSuccess);
    EXPECT_GT(lines.size(), 2);  // the runner's own lines between
    const QTextBlock last = window->logDock()->textBrowser()->document()->lastBlock();
    EXPECT_EQ(last.begin().fragment().charFormat().foreground().color(), QColor(0, 255, 0));
}

TEST_F(DeviceRunTest, RunningListRefusesImportAndCloseButAnIdleLinkDoesNot)
{
    kvntest::ScriptedDialogs dialogs;
    ASSERT_TRUE(connectSimulatedDevice()) << logLines().join("\n").toStdString();
    window->show();
    SimFaults slow;
    slow.responseDelayMs = 200;
    device.setFaults(slow);

    emit central()->memoryViewTab()->signalCommondsRun(queries(5));
    ASSERT_TRUE(QTest::qWaitFor([this]() { return queriesHeard() >= 2; }, 10000));
    window->findChild<QAction *>("ImportAction")->trigger();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.texts(), repeated(2, "Some program jobs are running, please wait a moment!"));
    ASSERT_TRUE(waitForLine(kSuccess, 20000));
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !window->romUiMode()->isCommandListRunning(); }, 5000));

    // A link whose step is done waits for its next list on its pool thread.
    device.setFaults(SimFaults());
    QSignalSpy steps(window->romUiMode(), &RomCmd::RomUiMode::signalLinkedStepFinished);
    emit central()->memoryViewTab()->signalLinkedCommandsRun("memory-link", queries(1), true, false, true);
    ASSERT_TRUE(steps.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !window->romUiMode()->isCommandListRunning(); }, 5000));
    EXPECT_TRUE(window->romUiMode()->hasOpenLinkedTask("memory-link"));

    dialogs.clearRequests();
    dialogs.push("No");
    window->findChild<QAction *>("ImportAction")->trigger();
    EXPECT_EQ(dialogs.titles(), QStringList{"Notice"});  // not refused

    // Closing ends the open link, so its pool thread is free again.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->romUiMode()->hasOpenLinkedTask("memory-link"));
    EXPECT_TRUE(QTest::qWaitFor([]() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 5000));
}

}  // namespace
