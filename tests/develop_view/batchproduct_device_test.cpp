// A production list composed in the batch tab through the command dialog runs
// on the simulated device as a stage run and is in the setting file as shown.
#include "windowfixture.h"

#include "batchproducttab.h"
#include "commanddlg.h"
#include "fileselectwidget.h"
#include "treeitemradiowidget.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using namespace developtest;
using Params = QMap<QString, QString>;

// Drives the batch tab the way a user does, from the "New" button to a run on the simulated
// device. compose() scripts one pass through the command dialog and its result lands in the shared
// SettingConfig model. The tab's Program button then runs those lists, and the test reads the
// device's memory back to see what arrived. A separate SettingConfig on the same folder finally
// shows that the file holds what the model holds. The order matters: the device must be connected
// and an image chosen before Program can succeed.
class BatchDeviceTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        CommonInfo::instance()->parseCommonInfo();  // the real memories
    }

    DevelopViews::BatchProductTab *tab() const { return central()->batchTab(); }

    // "New" in the tab, the dialog filled by fill and confirmed.
    void compose(const std::function<void(CommandDlg &)> &fill)
    {
        // The answer and the fill function are queued before the click, because the dialog is
        // opened and closed within it; the texts are checked right after.
        kvntest::ScriptedDialogs dialogs({"OK"});
        dialogs.onDialog<CommandDlg>(fill);
        tab()->findChild<QToolButton *>("TitleNewButton")->click();
        // The dialog only: no panel refused.
        EXPECT_EQ(dialogs.texts(), QStringList{"CommandDlg"});
    }

    static void choose(QComboBox *combo, const QString &text)
    {
        // A failed assertion leaves this helper but not its caller, which goes on with the combo
        // unchanged. Without the check a missing text would give index -1 and clear the selection.
        ASSERT_NE(combo->findText(text), -1) << text.toStdString();
        combo->setCurrentIndex(combo->findText(text));
    }
};

TEST_F(BatchDeviceTest, ComposedListRunsAsAStageRunAndIsStoredAsShown)
{
    const QString folder = appFolder.filePath("images");
    ASSERT_TRUE(QDir().mkpath(folder));
    kvntest::writeFile(folder + "/a.bin", QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    kvntest::writeFile(folder + "/b.bin", QByteArray("\xAA\xBB\xCC\xDD", 4));

    // With this life cycle the run takes stage Open alone, which the reset count of 0 further down
    // relies on.
    device.setLifecycle(1);
    ASSERT_TRUE(connectSimulatedDevice()) << logLines().join("\n").toStdString();

    // Stage Open: words into ILM, then a file of an image folder into DLM;
    // stage Close: a reset.
    compose([](CommandDlg &dlg) {
        choose(dlg.findChild<QComboBox *>("CommandComboBox"), "write-memory");
        QWidget *panel = dlg.findChild<QWidget *>("CmdWriteMemoryWidget");
        choose(panel->findChild<QComboBox *>("MemoryIdComboBox"), "ILM");
        panel->findChild<QLineEdit *>("AddressLineEdit")->setText("0x0");
        panel->findChild<QLineEdit *>("WordLineEdit")->setText("0x11223344,0x55667788");
    });
    compose([&](CommandDlg &dlg) {
        choose(dlg.findChild<QComboBox *>("CommandComboBox"), "write-memory");
        QWidget *panel = dlg.findChild<QWidget *>("CmdWriteMemoryWidget");
        choose(panel->findChild<QComboBox *>("MemoryIdComboBox"), "DLM");
        panel->findChild<QLineEdit *>("AddressLineEdit")->setText("256");  // stored as 0x00000100
        panel->findChild<QRadioButton *>("FileRadioButton")->click();
        panel->findChild<QRadioButton *>("FolderRadioButton")->click();
        panel->findChild<FileSelectWidget *>("FolderSelectWidget")->setText(folder);
    });
    compose([](CommandDlg &dlg) {
        choose(dlg.findChild<QComboBox *>("CommandComboBox"), "reset");
        choose(dlg.findChild<QComboBox *>("StageComboBox"), "Close");
    });

    SettingConfig *settings = SettingConfig::instance();
    ASSERT_EQ(settings->model.openCommands.size(), 2);
    ASSERT_EQ(settings->model.closeCommands.size(), 1);
    // The whole map is compared, so a leftover word or an empty imagePath would fail as well.
    // "256" has become 0x00000100 and DLM has become 0x1.
    EXPECT_EQ(settings->model.openCommands.at(1).params,
              Params({{"address", "0x00000100"}, {"imageFolder", folder}, {"memoryId", "0x1"}}));

    // No file chosen yet: Program refuses.
    {
        // The inner block ends this dialog script before the real run starts.
        kvntest::ScriptedDialogs dialogs;
        tab()->findChild<QToolButton *>("TitleRunButton")->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Please select an specify image in write-memory command!"});
    }
    // Child 1 is the second command of stage Open, the one with the folder; its two children are
    // a.bin and b.bin.
    QTreeWidgetItem *folderRow = tab()->stageRoot(DownloadStageOpen)->child(1);
    ASSERT_EQ(folderRow->childCount(), 2);
    auto *aRow = qobject_cast<TreeItemRadioWidget *>(tab()->treeWidget()->itemWidget(folderRow->child(0), 0));
    ASSERT_NE(aRow, nullptr);
    aRow->setChecked(true);

    // The log is emptied first so that the wait below can match a line of this run alone.
    window->logDock()->slotClearAllText();
    tab()->findChild<QToolButton *>("TitleRunButton")->click();
    ASSERT_TRUE(waitForLine(QStringLiteral("Commands run finish! Result: success!"), 20000))
        << logLines().join("\n").toStdString();
    // The result line may appear while the worker is still on its way out of the pool. Waiting for
    // zero active threads keeps the checks below from overlapping it.
    ASSERT_TRUE(QTest::qWaitFor([]() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 10000));

    const SimBytes words = device.peek(0x0, 0x0, 8);
    // Words are stored with the low byte first: 0x11223344 is read back as 44 33 22 11.
    EXPECT_EQ(words, SimBytes({0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55}));
    // Address 256 is 0x100. The bytes are those of a.bin; b.bin would have begun with AA BB.
    EXPECT_EQ(device.peek(0x1, 0x100, 8), SimBytes({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(device.resetCount(), 0);  // the open life cycle runs stage Open only

    // A second reader of the setting file finds the same lists in the same order.
    SettingConfig reader(appFolder.path());
    reader.init();
    for (EDownloadStageType stage : {DownloadStageOpen, DownloadStageClose}) {
        const QList<DownloadCommand> &shown =
            stage == DownloadStageOpen ? settings->model.openCommands : settings->model.closeCommands;
        const QList<DownloadCommand> &stored =
            stage == DownloadStageOpen ? reader.model.openCommands : reader.model.closeCommands;
        // The sizes must agree before both lists are indexed with the same i.
        ASSERT_EQ(stored.size(), shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(stored.at(i).type, shown.at(i).type) << stage << " " << i;
            EXPECT_EQ(stored.at(i).params, shown.at(i).params) << stage << " " << i;
        }
    }
    // Ticking the radio row was enough to bring the choice into the file.
    EXPECT_EQ(reader.model.openCommands.at(1).params.value("imagePath"), folder + "/a.bin");
    // The dialog's reset type was left as it was, which is stored as "0".
    EXPECT_EQ(reader.model.closeCommands.at(0).params, Params({{"type", "0"}}));
}

}  // namespace
