// The download information panel fed with finished connection tests and
// runs, and the program settings dialog against config.ini.
#include "appconfiginfo.h"
#include "downloadinfogroup.h"
#include "production_fixture.h"
#include "programsettingdlg.h"
#include "scripteddialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSettings>
#include <QToolButton>
#include <QTranslator>

using namespace prodtest;

namespace {

// Feeds the download information panel with finished connection tests and runs, and works the
// settings dialog against config.ini in the test's folder. A run names its transport only inside
// the result map, under "linkedTaskInfo", and that decides whether the USB or the Serial block
// counts it. The panel's figures are read back from its labels, the dialog's effect from both
// AppConfigInfo and the file.
QVariantMap runResult(int deviceType)
{
    DownloadTaskInfo last;
    last.deviceType = deviceType;
    last.status = DeviceStatusFinish;
    return {{"linkedTaskInfo", QVariant::fromValue(last)}};
}

class DownloadInfoGroupTest : public ProductionViewTest
{
protected:
    // Figures are found by accessible name, for example "USB connected". An unknown name gives
    // "missing", so a renamed label fails as a plain text difference.
    QString figure(const QString &name) const
    {
        for (QLabel *label : panel.findChildren<QLabel *>()) {
            if (label->accessibleName() == name)
                return label->text();
        }
        return QStringLiteral("missing");
    }
    // The order is connected, success, failure, failed rate, and the expected lists below rely on
    // it.
    QStringList figures(const QString &block) const
    {
        return {figure(block + " connected"), figure(block + " success"), figure(block + " failure"),
                figure(block + " failed rate")};
    }
    void connectTest(EDeviceType type, bool result)
    {
        panel.slotDeviceConnectTestFinished(QVariant(), type, result, {});
    }

    DownloadInfoGroup panel{"Download Infomation"};
};

TEST_F(DownloadInfoGroupTest, ThreeUsbDevicesTwoSucceedOneFails)
{
    // Before any event the rate is a bare "0%"; once there is something to divide, it has two
    // decimals.
    EXPECT_EQ(figures("USB"), QStringList({"0", "0", "0", "0%"}));
    connectTest(DeviceUsbHid, true);
    connectTest(DeviceUsbHid, true);
    // A failed connection test is a connection all the same.
    connectTest(DeviceUsbHid, false);
    panel.slotRunFinished(true, runResult(DeviceUsbHid));
    panel.slotRunFinished(true, runResult(DeviceUsbHid));
    panel.slotRunFinished(false, runResult(DeviceUsbHid));
    // One failure in three connections gives 33.33%.
    EXPECT_EQ(figures("USB"), QStringList({"3", "2", "1", "33.33%"}));
    EXPECT_EQ(figures("Serial"), QStringList({"0", "0", "0", "0%"}));
}

TEST_F(DownloadInfoGroupTest, OnePortRunTwiceAfterOneConnection)
{
    connectTest(DeviceUart, true);
    panel.slotRunFinished(true, runResult(DeviceUart));
    panel.slotRunFinished(false, runResult(DeviceUart));
    // The rate counts two connections; the figure shows the raise only with
    // the next connection test.
    EXPECT_EQ(figures("Serial"), QStringList({"1", "1", "1", "50.00%"}));
    connectTest(DeviceUart, false);
    // The second run had raised the count to 2 without showing it, and this connection makes it 3.
    EXPECT_EQ(figure("Serial connected"), "3");
    EXPECT_EQ(figures("USB"), QStringList({"0", "0", "0", "0%"}));
}

TEST_F(DownloadInfoGroupTest, EventsOfNoTransportAreIgnored)
{
    connectTest(static_cast<EDeviceType>(3), true);
    panel.slotRunFinished(true, runResult(3));
    // An empty map, a number and a UsbInfo hold no task. Reading them as one would give a default
    // DownloadTaskInfo, which must not be counted under either transport.
    panel.slotRunFinished(true, {});
    panel.slotRunFinished(false, {{"linkedTaskInfo", QVariant(42)}});
    panel.slotRunFinished(false, {{"linkedTaskInfo", QVariant::fromValue(UsbInfo())}});
    EXPECT_EQ(figures("USB"), QStringList({"0", "0", "0", "0%"}));
    EXPECT_EQ(figures("Serial"), QStringList({"0", "0", "0", "0%"}));
}

TEST_F(DownloadInfoGroupTest, LayoutAndLanguageChange)
{
    EXPECT_EQ(panel.height(), 260);
    EXPECT_EQ(panel.title(), "Download Infomation");
    panel.setTitle("Other");
    EXPECT_EQ(panel.title(), "Other");
    // The figures are filled before the switch to show that a language change rewrites captions
    // and keeps counts: one connection with one failure stays 100.00%.
    connectTest(DeviceUart, true);
    panel.slotRunFinished(false, runResult(DeviceUart));

    QTranslator chinese;
    ASSERT_TRUE(chinese.load(":/language/chinese"));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents();
    QStringList captions;
    for (QLabel *label : panel.findChildren<QLabel *>("DescLabel"))
        captions << label->text();
    const QStringList after = figures("Serial");
    const QString translated = QCoreApplication::translate("DownloadInfoGroup", "Failed Rate: ");
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();

    EXPECT_NE(translated, "Failed Rate: ");
    EXPECT_TRUE(captions.contains(translated));
    EXPECT_FALSE(captions.contains("Failed Rate: "));
    EXPECT_EQ(after, QStringList({"1", "0", "1", "100.00%"}));
}

class ProgramSettingDlgTest : public ProductionViewTest
{
protected:
    // Reads the file rather than the value AppConfigInfo holds in memory. "absent" tells a missing
    // key from a stored "0".
    QString storedValue() const
    {
        QSettings ini(folder.filePath("config.ini"), QSettings::IniFormat);
        return ini.value("Base/AutoAddPort", "absent").toString();
    }
    // Opens the dialog, sets the box and presses the button named.
    int run(bool checked, const QString &button)
    {
        ProgramSettingDlg dialog;
        dialog.findChild<QCheckBox *>("AutoAddPortBox")->setChecked(checked);
        // The script must exist before exec, which blocks until a button has ended the dialog.
        kvntest::ScriptedDialogs answers({button});
        return DialogSeam::exec(&dialog);
    }
};

TEST_F(ProgramSettingDlgTest, ShowsTheStoredValue)
{
    // Both values are tried, so a box that ignores the setting cannot pass with its default.
    for (bool value : {true, false}) {
        AppConfigInfo::instance().setAutoAddPort(value);
        ProgramSettingDlg dialog;
        EXPECT_EQ(dialog.findChild<QCheckBox *>("AutoAddPortBox")->isChecked(), value);
        EXPECT_EQ(dialog.windowTitle(), "Program Settings Dialog");
    }
}

TEST_F(ProgramSettingDlgTest, OkStoresAndCancelKeeps)
{
    AppConfigInfo::instance().setAutoAddPort(true);
    ASSERT_EQ(storedValue(), "1");
    const QByteArray before = readFile(folder.filePath("config.ini"));

    EXPECT_EQ(run(false, "Cancel"), QDialog::Rejected);
    EXPECT_TRUE(AppConfigInfo::instance().isAutoAddPort());
    // The whole file is compared, so Cancel may not even rewrite it with equal values.
    EXPECT_EQ(readFile(folder.filePath("config.ini")), before);

    EXPECT_EQ(run(false, "OK"), QDialog::Accepted);
    EXPECT_FALSE(AppConfigInfo::instance().isAutoAddPort());
    EXPECT_EQ(storedValue(), "0");

    // OK without a change writes the same value again.
    QFile::remove(folder.filePath("config.ini"));
    // With the file deleted, a stored "0" can only come from this OK; otherwise "absent" would be
    // read.
    EXPECT_EQ(run(false, "OK"), QDialog::Accepted);
    EXPECT_EQ(storedValue(), "0");
}

TEST_F(ProgramSettingDlgTest, UnwritableConfigIsReportedAndTheDialogStays)
{
    AppConfigInfo::instance().setAutoAddPort(false);
    // A folder where config.ini should be: the file cannot be written.
    QFile::remove(folder.filePath("config.ini"));
    // A folder of that name blocks the write even for a user whom file permissions would not stop.
    QDir().mkpath(folder.filePath("config.ini"));
    ProgramSettingDlg dialog;
    dialog.findChild<QCheckBox *>("AutoAddPortBox")->setChecked(true);
    kvntest::ScriptedDialogs answers({"OK", "Ok"});
    // A failed save does not accept the dialog, so it ends as Rejected although OK was pressed.
    EXPECT_EQ(DialogSeam::exec(&dialog), QDialog::Rejected);
    ASSERT_EQ(answers.titles(), QStringList({"Program Settings Dialog", "Warning"}));
    QDir(folder.filePath("config.ini")).removeRecursively();
}

}  // namespace
