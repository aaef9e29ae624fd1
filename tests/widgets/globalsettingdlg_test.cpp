// The global settings dialog: initial state from config.ini, what OK writes
// (and keeps), Cancel, the sidebar and a config.ini that cannot be written.
#include "appconfiginfo.h"
#include "globalsettingdlg.h"
#include "scripteddialogs.h"
#include "tempappfolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The tests work the dialog through its controls and check the outcome in config.ini and in the
// AppConfigInfo instance. That instance is shared by the tests, so it has to be loaded again
// whenever a test puts a new config.ini in place.
class GlobalSettingDlgTest : public kvntest::TempAppFolderTest
{
protected:
    QString configPath() const { return appFolder.filePath("config.ini"); }

    // Replaces the whole file and then has AppConfigInfo read it. The close comes first so that
    // the text is on disk by then. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void writeConfig(const QByteArray &text)
    {
        QFile file(configPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        AppConfigInfo::instance().init();
    }

    // A file that cannot be opened gives an empty array, which then fails the comparison with the
    // expected text.
    QByteArray configText() const
    {
        QFile file(configPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString storedValue(const char *key) const
    {
        // The value is compared as text, so a missing key gives an empty string and cannot pass
        // for a stored "0".
        QSettings settings(configPath(), QSettings::IniFormat);
        return settings.value(QStringLiteral("Base/") + QLatin1String(key)).toString();
    }

    // Finds a control by its accessible name. The type is part of the search, because one name can
    // belong to two controls: "Program Settings" is both a sidebar button and a group box. A miss
    // records a failure with the name and returns null.
    template <typename T>
    static T *named(GlobalSettingDlg &dialog, const QString &text)
    {
        for (T *widget : dialog.findChildren<T *>()) {
            if (widget->accessibleName() == text)
                return widget;
        }
        ADD_FAILURE() << "no control " << text.toStdString();
        return nullptr;
    }
    static QRadioButton *radio(GlobalSettingDlg &dialog, const char *text)
    {
        return named<QRadioButton>(dialog, QString::fromLatin1(text));
    }
    static QLineEdit *timeoutField(GlobalSettingDlg &dialog)
    {
        return dialog.findChild<QLineEdit *>("TimeoutLineEdit");
    }
    static void pressOk(GlobalSettingDlg &dialog) { dialog.findChild<QToolButton *>("OkButton")->click(); }
};

const char kDefaultTimeout[] = "Default timeout time";
const char kCustomTimeout[] = "Custom timeout time(unit:ms)";

}  // namespace

TEST_F(GlobalSettingDlgTest, OpensWithTheTimeoutFromConfig)
{
    // 0, -1 and a missing key all open as the default time-out, with the field empty and disabled.
    // Only a positive value such as 3000 selects the custom button and fills the field.
    const struct {
        const char *config;
        bool custom;
        const char *field;
    } cases[] = {
        {"[Base]\nCmdTimeout=0\n", false, ""},
        {"[Base]\nCmdTimeout=-1\n", false, ""},
        {"", false, ""},
        {"[Base]\nCmdTimeout=3000\n", true, "3000"},
    };
    for (const auto &c : cases) {
        // The file must be in place before the dialog is built, because the controls are checked
        // straight after construction.
        writeConfig(c.config);
        GlobalSettingDlg dialog;
        EXPECT_EQ(radio(dialog, kCustomTimeout)->isChecked(), c.custom) << c.config;
        EXPECT_EQ(radio(dialog, kDefaultTimeout)->isChecked(), !c.custom) << c.config;
        EXPECT_EQ(timeoutField(dialog)->text(), QString(c.field)) << c.config;
        EXPECT_EQ(timeoutField(dialog)->isEnabled(), c.custom) << c.config;
    }
}

TEST_F(GlobalSettingDlgTest, OkWritesTheTimeoutAndKeepsTheOtherKeys)
{
    // The default is stored as -1. Custom text that is not a number from 0 up to the int limit is
    // not refused but stored as 0: "abc", "-5", an empty field and 99999999999, which is above
    // 2147483647.
    const struct {
        const char *choose;  // the time-out radio button to click
        const char *field;
        const char *stored;
    } cases[] = {
        {kDefaultTimeout, "", "-1"},        {kCustomTimeout, "3000", "3000"}, {kCustomTimeout, "0", "0"},
        {kCustomTimeout, "abc", "0"},       {kCustomTimeout, "-5", "0"},      {kCustomTimeout, "", "0"},
        {kCustomTimeout, "99999999999", "0"},
        // Typed, then switched back to the default: the field is ignored.
        {kDefaultTimeout, "4000", "-1"},
    };
    for (const auto &c : cases) {
        // The old time-out 1234 is not among the expected results, so a write that did not happen
        // shows up. FutureKey and the SoC section check that OK keeps entries other than its own.
        // The quotes matter: QSettings reads an unquoted comma as a list, and toString() would
        // then be empty.
        writeConfig("[Base]\nLanguage=1\nEnableAllSoCs=1\nOnlyOTP=1\nOTPExcel=1\nOTPSecretWords=\"8,12-13\"\n"
                    "FutureKey=keep\nCmdTimeout=1234\n[SoC]\nKVN9A00=1\n");
        GlobalSettingDlg dialog;
        // The text goes in before the click, so the last case has a typed value to ignore. setText
        // also works while the field is disabled.
        timeoutField(dialog)->setText(c.field);
        radio(dialog, c.choose)->click();
        // The QString on the left makes this a comparison of text; two plain char pointers would
        // be compared by address.
        EXPECT_EQ(timeoutField(dialog)->isEnabled(), QString(c.choose) == kCustomTimeout);
        pressOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.field;
        EXPECT_EQ(storedValue("CmdTimeout"), QString(c.stored)) << c.choose << " " << c.field;
        for (const char *key : {"Language", "EnableAllSoCs", "OnlyOTP", "OTPExcel"})
            EXPECT_EQ(storedValue(key), QString("1")) << key;
        EXPECT_EQ(storedValue("OTPSecretWords"), QString("8,12-13"));
        EXPECT_EQ(storedValue("FutureKey"), QString("keep"));
        QSettings settings(configPath(), QSettings::IniFormat);
        EXPECT_EQ(settings.value("SoC/KVN9A00").toString(), QString("1"));
        // Single words and ranges are both expanded, so "8,12-13" gives 8, 12 and 13.
        EXPECT_EQ(AppConfigInfo::instance().getOTPSecretWords(), QSet<uint>({8, 12, 13}));
        // OK must also update the settings in memory, not just the file.
        EXPECT_EQ(AppConfigInfo::instance().cmdTimeout, QString(c.stored).toInt()) << c.field;
    }
}

TEST_F(GlobalSettingDlgTest, FirmwareBaudAndProductionChoicesRoundTrip)
{
    // A type outside 0 to 2, such as 5, opens as the automatic choice, and OK then writes 0 in its
    // place.
    const struct {
        int fwLoadType;
        const char *checked;
        int written;
    } cases[] = {
        {0, "Auto select firmware by SoC life cycle.", 0},
        {1, "Use unsigned firmware.", 1},
        {2, "Use signed firmware.", 2},
        {5, "Auto select firmware by SoC life cycle.", 0},
    };
    for (const auto &c : cases) {
        writeConfig(QStringLiteral("[Base]\nFwLoadType=%1\nFwLoadUseCustomBaudRate=1\nAutoAddPort=1\n")
                        .arg(c.fwLoadType)
                        .toLatin1());
        GlobalSettingDlg dialog;
        EXPECT_TRUE(radio(dialog, c.checked)->isChecked()) << c.fwLoadType;
        EXPECT_TRUE(radio(dialog, "Use baudrate that user set to load bootloader firmware.")->isChecked());
        auto *autoConnect = named<QCheckBox>(dialog, "Auto connect the same port when the port is connected.");
        auto *allStates =
            named<QCheckBox>(dialog, "All the state of the device can be started when the start button click.");
        EXPECT_TRUE(autoConnect->isChecked());
        // DownloadAllStateDevices is missing from the file, which must read as off.
        EXPECT_FALSE(allStates->isChecked());
        // Each of these three controls is turned to the opposite of its loaded state, so the
        // values checked below cannot be left over from the old file.
        autoConnect->setChecked(false);
        allStates->setChecked(true);
        radio(dialog, "Use 115200 baudrate to load bootloader firmware.")->click();
        pressOk(dialog);
        EXPECT_EQ(storedValue("FwLoadType"), QString::number(c.written)) << c.fwLoadType;
        EXPECT_EQ(storedValue("FwLoadUseCustomBaudRate"), QString("0"));
        EXPECT_EQ(storedValue("AutoAddPort"), QString("0"));
        EXPECT_EQ(storedValue("DownloadAllStateDevices"), QString("1"));
    }
}

TEST_F(GlobalSettingDlgTest, CancelAndCloseWriteNothing)
{
    const QByteArray original("[Base]\nCmdTimeout=3000\nFwLoadType=1\n");
    // Way 0 presses Cancel and way 1 closes the window.
    for (int way = 0; way < 2; ++way) {
        writeConfig(original);
        GlobalSettingDlg dialog;
        // The dialog has to be visible first, or the isVisible() check below would pass without
        // anything having closed it.
        dialog.show();
        radio(dialog, kDefaultTimeout)->click();
        radio(dialog, "Use signed firmware.")->click();
        if (way == 0)
            dialog.findChild<QToolButton *>("CancelButton")->click();
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        // The raw bytes are compared, so writing the same settings back in another layout would
        // fail as well.
        EXPECT_EQ(configText(), original) << way;
        EXPECT_EQ(AppConfigInfo::instance().cmdTimeout, 3000);
        EXPECT_EQ(AppConfigInfo::instance().fwLoadType, 1);
    }
}

TEST_F(GlobalSettingDlgTest, AConfigThatCannotBeWrittenIsReportedAndTheDialogStaysOpen)
{
    // A folder where config.ini should be: no user, not even root, can write
    // it, and it stays as it is.
    ASSERT_TRUE(QDir(appFolder.path()).mkdir("config.ini"));
    // init() is called directly because writeConfig cannot open a directory for writing and would
    // stop before its own call.
    AppConfigInfo::instance().init();
    // One answer is enough for one warning. The second OK succeeds and must not raise another box,
    // so the request count stays at 1.
    kvntest::ScriptedDialogs dialogs({"Ok"});
    GlobalSettingDlg dialog;
    dialog.show();
    radio(dialog, kCustomTimeout)->click();
    timeoutField(dialog)->setText("3000");
    pressOk(dialog);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).kind, DialogSeam::EKind::Warning);
    EXPECT_TRUE(dialogs.texts().at(0).contains("config.ini"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(QFileInfo(configPath()).isDir());

    // Once the file can be written, OK saves and closes.
    ASSERT_TRUE(QDir(appFolder.path()).rmdir("config.ini"));
    // The same dialog is used again without new input, so the failed save must have left the
    // choice and the typed 3000 untouched.
    pressOk(dialog);
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(storedValue("CmdTimeout"), QString("3000"));
}

TEST_F(GlobalSettingDlgTest, SidebarScrollsToItsSectionAndFollowsTheScrollPosition)
{
    writeConfig("");
    GlobalSettingDlg dialog;
    // The scroll range is worked out by the layout, so the dialog is shown before the bar's
    // maximum is used.
    dialog.show();
    auto *connectButton = named<QToolButton>(dialog, "Connect Settings");
    auto *programButton = named<QToolButton>(dialog, "Program Settings");
    auto *programSection = named<QGroupBox>(dialog, "Program Settings");
    QScrollBar *bar = dialog.findChild<QScrollArea *>()->verticalScrollBar();
    EXPECT_TRUE(connectButton->isChecked());
    EXPECT_FALSE(programButton->isChecked());
    // With nothing to scroll, the bar would stay at 0 and the checks below would prove nothing.
    ASSERT_GT(bar->maximum(), 0);

    programButton->click();
    EXPECT_TRUE(programButton->isChecked());
    EXPECT_FALSE(connectButton->isChecked());
    // A section near the end cannot reach the top of the view. With y at 600 and a maximum of 400,
    // for example, the bar stops at 400.
    EXPECT_EQ(bar->value(), std::min(programSection->y(), bar->maximum()));

    // Here the bar is moved without a click, so the checked button has to follow the position
    // itself.
    bar->setValue(0);
    EXPECT_TRUE(connectButton->isChecked());
    EXPECT_FALSE(programButton->isChecked());
    connectButton->click();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(dialog.windowTitle(), QString("Global Settings Dialog"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
}

TEST(GlobalSettingDlgTimeout, FieldTexts)
{
    // The whole text must be a number, so "12ms" gives 0 and not 12. The largest int is kept and
    // one more gives 0. 4294967295 must not wrap round to -1, the value that stands for the
    // default time-out.
    const struct {
        const char *text;
        int value;
    } cases[] = {{"3000", 3000}, {"0", 0}, {"", 0}, {"abc", 0}, {"-5", 0}, {"12ms", 0},
                 {"2147483647", 2147483647}, {"2147483648", 0}, {"4294967295", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(GlobalSettingDlg::timeoutFromText(c.text), c.value) << c.text;
}
