// The device dock's controls while a board is connected, and its custom SoC
// list, which changes only together with the setting file.
#include "customsoclist.h"
#include "devicedocklogic.h"
#include "devicedockwidget.h"

#include "appconfiginfo.h"
#include "commoninfo.h"
#include "scripteddialogs.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace DevelopViews;

namespace {

using CustomSocs = QList<CustomSocModelItem>;

// Reduces a list to its names in their order, so that one comparison covers both which SoCs are
// left and how they are arranged.
QStringList names(const CustomSocs &list)
{
    QStringList out;
    for (const CustomSocModelItem &item : list)
        out << item.name;
    return out;
}

// The setting file of a folder made impossible to write: a folder of its name.
void blockSettingFile(const QString &folder)
{
    const QString file = folder + QStringLiteral("/settingconfig.kvnmfg");
    // A regular file at this path has to go first, because mkpath cannot create a folder where a
    // file stands.
    QFile::remove(file);
    // The inner folder keeps the blocking folder from being empty, so a plain remove cannot clear
    // it out of the way. An ASSERT that does not hold returns from this helper only, not from the
    // test that called it.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/held")));
}

// Each row starts from A, B and C in a folder of its own, makes one change and compares the list
// in memory, and in the file where it is writable. The rule under test is that both move together:
// when saving does not work, the list in memory goes back to what it was.
TEST(CustomSocListTest, ChangesStayOnlyWhenTheSettingFileTookThem)
{
    const CustomSocModelItem a{"Board_A", 0x1234, 0x1, "KVN7A00/KVN7B00"};
    const CustomSocModelItem b{"Board_B", 0x1234, 0x2, "KVN8A00"};
    const CustomSocModelItem c{"Board_C", 0x1234, 0x3, "KVN8A00"};
    const CustomSocModelItem d{"Board_D", 0x4321, 0x4, "KVN5A00"};
    struct Case {
        const char *name;
        bool writable;
        std::function<bool(SettingConfig &)> change;  // true when it reports success
        // The expected return value of change, not whether the list changed. The remove rows
        // compare with the result they expect, so "remove, file not written" is true for NotSaved
        // although the list stays A, B, C.
        bool succeeds;
        QStringList after;  // the list in memory, and in the file when written
    };
    using R = CustomSocList::ERemoveResult;
    // Entries are removed by vendor and product id, not by name. Board_B's 0x1234 and 0x2 give the
    // key "4660#2", in decimal.
    const QString keyOfB = DeviceDockLogic::socKey(b.vid, b.pid);
    const QList<Case> cases{
        {"add", true, [&](SettingConfig &s) { return CustomSocList::add(s, d); }, true,
         {"Board_A", "Board_B", "Board_C", "Board_D"}},
        {"add, file not written", false, [&](SettingConfig &s) { return CustomSocList::add(s, d); }, false,
         {"Board_A", "Board_B", "Board_C"}},
        {"remove", true, [&](SettingConfig &s) { return CustomSocList::remove(s, keyOfB) == R::Removed; }, true,
         {"Board_A", "Board_C"}},
        {"remove, file not written", false,
         [&](SettingConfig &s) { return CustomSocList::remove(s, keyOfB) == R::NotSaved; }, true,
         {"Board_A", "Board_B", "Board_C"}},
        {"remove an unknown key", true,
         [&](SettingConfig &s) { return CustomSocList::remove(s, DeviceDockLogic::socKey(9, 9)) == R::NotFound; },
         true, {"Board_A", "Board_B", "Board_C"}},
    };
    for (const Case &c0 : cases) {
        SCOPED_TRACE(c0.name);
        QTemporaryDir folder;
        SettingConfig settings(folder.path());
        settings.model.customSocs = {a, b, c};
        // The && keeps save() from running for the blocked rows, so written equals writable
        // exactly when each intended save worked.
        const bool written = c0.writable && settings.save();
        if (!c0.writable)
            blockSettingFile(folder.path());
        ASSERT_EQ(written, c0.writable);
        // Taken after the first save and before the change, as the reference for the row that must
        // leave the file alone.
        const QByteArray fileBefore = c0.writable ? kvntest::readFile(settings.path) : QByteArray();

        EXPECT_EQ(c0.change(settings), c0.succeeds);
        EXPECT_EQ(names(settings.model.customSocs), c0.after);
        if (!c0.writable)
            continue;
        // Reads the folder with a fresh object, so the names come from the file and not from the
        // memory of the object that was changed.
        SettingConfig reader(folder.path());
        reader.init();
        EXPECT_EQ(names(reader.model.customSocs), c0.after);
        // The names would match after a rewrite as well, so for this row the raw bytes are
        // compared too.
        if (QString(c0.name) == "remove an unknown key") {
            EXPECT_EQ(kvntest::readFile(settings.path), fileBefore);  // not saved
        }
    }
}

// A dock on a small known world: one standard SoC, two custom ones already saved to the setting
// file, and one fixed serial port. The dock is never shown and no board is opened; connections are
// played by handing the dock the result of a connection test.
class DeviceDockTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        // The file must exist before init() below reads it.
        kvntest::writeFile(appFolder.filePath("config.ini"), "[Base]\nLanguage=1\n");
        AppConfigInfo::instance().init();
        CommonSocInfo soc;
        soc.name = QStringLiteral("KVN7A00/KVN7B00");
        soc.vid = 0x5A17;
        soc.pid = 0x1;
        // Replaces the whole database, so the SoC box depends only on this entry and the two
        // custom SoCs.
        CommonInfo::instance()->socInfoList = {soc};
        SettingConfig::instance()->model = SettingsModel();
        SettingConfig::instance()->model.base.socType = soc.name;
        SettingConfig::instance()->model.customSocs = {{"Board_A", 0x1234, 0x1, soc.name},
                                                       {"Board_B", 0x1234, 0x2, soc.name}};
        ASSERT_TRUE(SettingConfig::instance()->save());
        dock = std::make_unique<DeviceDockWidget>();
        // A fixed list keeps the test independent of the serial ports of the machine it runs on.
        dock->setPortLister([] { return QStringList{"/dev/pts/90"}; });
        // Comes last because it fills the dock from the database and the settings prepared above.
        dock->loadSoc();
    }

    // Looks a control up by its object name. findChild gives the first match, or nullptr when
    // there is none, and the callers dereference it directly, so a renamed control ends the test
    // run in a crash rather than in a plain mismatch.
    template <typename T> T *child(const char *name) const { return dock->findChild<T *>(name); }
    QComboBox *socs() const { return child<QComboBox>("SltSocCbb"); }
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }
    // Plays the end of a UART connection test: true puts the dock in its connected state, false
    // takes it out again.
    void connectBoard(bool result)
    {
        SerialPortInfo port;
        port.portName = "/dev/pts/90";
        dock->slotDeviceConnectTestFinished(QVariant::fromValue(port), DeviceUart, result);
    }

    std::unique_ptr<DeviceDockWidget> dock;
};

// While a board is connected the SoC, the transport and the device are
// locked, but Edit stays usable (and so does the way back out of it).
TEST_F(DeviceDockTest, EditStaysUsableWhileConnected)
{
    ASSERT_EQ(socs()->currentText(), "KVN7A00/KVN7B00");
    ASSERT_TRUE(button("UsbEditButton")->isEnabled());
    connectBoard(true);
    EXPECT_TRUE(button("ConnectBtn")->isEnabled());
    EXPECT_EQ(button("ConnectBtn")->text(), "Disconnect");
    EXPECT_FALSE(socs()->isEnabled());
    EXPECT_FALSE(child<QComboBox>("SltDeviceCbb")->isEnabled());
    EXPECT_FALSE(child<QComboBox>("UsbDeviceCbb")->isEnabled());
    EXPECT_FALSE(child<QComboBox>("UartPortCbb")->isEnabled());
    EXPECT_FALSE(button("RefreshBtn")->isEnabled());
    // Several fields share this object name, hence findChildren: the lock has to cover all of
    // them.
    for (QLineEdit *field : dock->findChildren<QLineEdit *>("UsbLineEdit"))
        EXPECT_FALSE(field->isEnabled());
    EXPECT_FALSE(button("UsbAddButton")->isEnabled());
    EXPECT_FALSE(button("UsbDelButton")->isEnabled());
    EXPECT_TRUE(button("UsbEditButton")->isEnabled());
    // Being enabled is not enough, as a hidden button can be enabled too. isHidden() is asked
    // instead of !isVisible() because nothing counts as visible while the dock itself is not
    // shown.
    EXPECT_FALSE(button("UsbEditButton")->isHidden());

    button("UsbEditButton")->click();
    EXPECT_EQ(dock->operationType(), Edit);
    for (QLineEdit *field : dock->findChildren<QLineEdit *>("UsbLineEdit"))
        EXPECT_TRUE(field->isEnabled());
    EXPECT_FALSE(button("UsbAddButton")->isEnabled());
    EXPECT_TRUE(button("UsbCancelButton")->isEnabled());
    button("UsbCancelButton")->click();
    EXPECT_EQ(dock->operationType(), Normal);
    EXPECT_TRUE(button("UsbEditButton")->isEnabled());
    // Cancel leaves only the editing; the lock that comes from the connection stays until the
    // board is gone.
    EXPECT_FALSE(socs()->isEnabled());

    connectBoard(false);
    EXPECT_TRUE(socs()->isEnabled());
    EXPECT_TRUE(child<QComboBox>("UsbDeviceCbb")->isEnabled());
    EXPECT_TRUE(button("UsbEditButton")->isEnabled());
}

// A removal the setting file did not take is undone and reported; one that
// it took refreshes the device list once.
TEST_F(DeviceDockTest, RemovingACustomSocIsSavedOrKeptAndReported)
{
    QSignalSpy logs(dock.get(), &DeviceDockWidget::signalAddLogs);
    QSignalSpy refreshes(dock.get(), &DeviceDockWidget::signalUsbRefreshBtnClicked);
    // Selecting a custom SoC is what puts the dock into its Delete state, so the delete button
    // acts on Board_A.
    socs()->setCurrentIndex(socs()->findText("Board_A"));
    ASSERT_EQ(dock->operationType(), Delete);
    const int entries = socs()->count();

    blockSettingFile(appFolder.path());
    // Drops whatever the selection above may have sent, so that the counts below belong to the
    // click alone.
    logs.clear();
    refreshes.clear();
    {
        kvntest::ScriptedDialogs dialogs({"Yes"});
        button("UsbDelButton")->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Do you really want to remove the custom SoC: Board_A?"});
    }
    EXPECT_EQ(names(SettingConfig::instance()->model.customSocs), QStringList({"Board_A", "Board_B"}));
    EXPECT_EQ(socs()->count(), entries);
    // The entry is not only still listed but still selected, so the user can try again at once.
    EXPECT_EQ(socs()->currentText(), "Board_A");
    ASSERT_EQ(logs.count(), 1);
    EXPECT_EQ(logs[0][0].toString(), "The setting file can not be written, the custom SoC is not removed!");
    EXPECT_EQ(logs[0][1].value<LogLevel>(), LogError);
    EXPECT_EQ(refreshes.count(), 0);

    // With the blocking folder gone no setting file exists at all, so what the reader finds below
    // was written by the second removal.
    QDir(appFolder.filePath("settingconfig.kvnmfg")).removeRecursively();
    {
        kvntest::ScriptedDialogs dialogs({"Yes"});
        button("UsbDelButton")->click();
    }
    EXPECT_EQ(names(SettingConfig::instance()->model.customSocs), QStringList({"Board_B"}));
    SettingConfig reader(appFolder.path());
    reader.init();
    EXPECT_EQ(names(reader.model.customSocs), QStringList({"Board_B"}));
    EXPECT_EQ(socs()->count(), entries - 1);
    // No neighbouring SoC is selected in place of the removed one: the selection and the id field
    // are empty, and the dock is back in its normal state.
    EXPECT_EQ(socs()->currentIndex(), -1);
    EXPECT_TRUE(child<QLineEdit>("UsbLineEdit")->text().isEmpty());
    EXPECT_EQ(dock->operationType(), Normal);
    // Still 0 after the refused removal, so this one refresh comes from the successful one.
    EXPECT_EQ(refreshes.count(), 1);
}

}  // namespace
