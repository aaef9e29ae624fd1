// The OTP tab of the OTP-only build: the internal SoC without a fuse map, the
// secret words from config.ini, no field tool tips, no Sync, against a
// simulated device on a pseudo terminal.
#include "otptab_device_fixture.h"
#include "otptab_fixture.h"
#include "otpwordsdlg.h"

#include "simdevice.h"
#include "simptyserver.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

using namespace otptest;

namespace {

constexpr uint32_t kDeviceWords = 64;

class OtpOnlyTabTest : public OtpTabTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AppConfigInfo::isOTPOnly());
        // A memory of its own size: no fuse map says how many words there are.
        SimMemoryInfo otp;
        otp.id = SimMemId::Otp;
        otp.kind = ESimMemoryKind::Otp;
        otp.unitSizeLog2 = 2;
        otp.endAddress = kDeviceWords - 1;
        otp.memorySize = kDeviceWords;
        otp.pageSize = 4;
        otp.sectorSize = 4;
        otp.blockSize = 16;
        device.setMemoryInfo(otp);
        OtpTabTest::SetUp();
        pty = std::make_unique<SimPtyServer>(device);
        ASSERT_TRUE(pty->start());
        rig = std::make_unique<TabRunRig>(tab.get(), &logs);
        rig->usePort(pty->slavePath());
    }

    void TearDown() override
    {
        rig.reset();
        tab.reset();
        if (pty)
            pty->stop();
    }

    QByteArray configIni() const override { return "[Base]\nLanguage=1\nOTPSecretWords=\"8,12-15\"\n"; }

    // As the central widget does after a connect test: the reload reads the
    // device at once in this build.
    bool reloadAndRead()
    {
        tab->reloadConfiguration();
        return !tab->currentLinkUuid().isEmpty() && rig->waitForRead();
    }

    QTableWidgetItem *readCell(uint32_t index) const
    {
        auto *table = tab->findChild<QTableWidget *>("otpReadTable");
        const int columns = table->columnCount();
        return table->item(int(index) / columns, int(index) % columns);
    }

    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    std::unique_ptr<TabRunRig> rig;
};

}  // namespace

TEST_F(OtpOnlyTabTest, ReloadReadsTheDeviceSkippingLockedGroupsOfTheSecretList)
{
    EXPECT_EQ(tab->importWordCount(), 0u);  // nothing to check imports against before a read
    device.setOtpWord(0, 0x1c);  // groups 2, 3 and 4 locked
    device.setOtpWord(8, 0x11);
    device.setOtpWord(12, 0x22);
    device.setOtpWord(16, 0x33);
    device.setOtpWord(kDeviceWords - 1, 0x44);
    ASSERT_TRUE(reloadAndRead()) << logs.join('\n').toStdString();
    EXPECT_FALSE(logs.join('\n').contains("MemorySize is not match")) << logs.join('\n').toStdString();
    ASSERT_EQ(tab->readWords().size(), int(kDeviceWords));
    EXPECT_EQ(tab->importWordCount(), kDeviceWords);
    const struct {
        uint32_t index;
        std::optional<uint32_t> value;
        QColor color;
    } cases[] = {
        {0, 0x1cu, DevelopViews::normal_color},
        {8, std::nullopt, DevelopViews::secret_color},  // locked, first word secret
        {9, std::nullopt, DevelopViews::normal_color},  // skipped with its group
        {12, std::nullopt, DevelopViews::secret_color},
        {16, 0x33u, DevelopViews::normal_color},  // locked but not secret: read
        {kDeviceWords - 1, 0x44u, DevelopViews::normal_color},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(tab->readWords().at(int(c.index)), c.value);
        QTableWidgetItem *cell = readCell(c.index);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(), c.value ? QStringLiteral("0x%1").arg(*c.value, 8, 16, QLatin1Char('0')) : "--");
        EXPECT_EQ(cell->foreground().color(), c.color);
        EXPECT_TRUE(cell->toolTip().isEmpty());
    }
    EXPECT_EQ(tab->findChild<QLabel *>("otpLegendLabel")->text(),
              "Classification:<font style='color:#ffff3200'> Secret</font>");
}

TEST_F(OtpOnlyTabTest, WriteRereadAndCompareSkipTheLockedSecretWords)
{
    ASSERT_TRUE(reloadAndRead());
    // Word 13 is secret; word 0 then locks its group, so the re-read skips
    // it and so does the compare.
    tab->slotOTPWordsAdd(13, fixedWords({0x3}));
    tab->slotOTPWordsAdd(40, fixedWords({0x5}));
    tab->slotOTPWordsAdd(0, fixedWords({0x8}));
    kvntest::ScriptedDialogs dialogs({"Yes", "Yes"});
    tab->slotWriteBtnClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hasLog(LogInfo, "Check word value finished! Result: Success") ||
                                             hasLog(LogError, "Check word value finished! Result: Failure") ||
                                             hasLog(LogError, "Write OTP words failed!"); },
                                30000));
    ASSERT_TRUE(rig->waitForRead());
    EXPECT_TRUE(hasLog(LogInfo, "Check word value finished! Result: Success")) << logs.join('\n').toStdString();
    EXPECT_EQ(device.otpWord(13), 0x3u);
    EXPECT_EQ(device.otpWord(40), 0x5u);
    EXPECT_EQ(device.otpWord(0), 0x8u);
    EXPECT_FALSE(tab->readWords().at(13).has_value());
    EXPECT_EQ(tab->readWords().at(40), 0x5u);
    // The OTP-only build keeps no setting file.
    EXPECT_FALSE(QFile::exists(SettingConfig::instance()->path));
}

TEST_F(OtpOnlyTabTest, WriteViewOffersNoSyncAndTheDialogNoTemplate)
{
    tab->openOTPTabWriteView();
    for (const char *name : {"otpWriteBtn", "otpImportBtn", "otpVexoBtn", "otpSyncBtn", "otpExportBtn", "otpRefreshBtn"}) {
        SCOPED_TRACE(name);
        const bool shown = QByteArray(name) == "otpWriteBtn" || QByteArray(name) == "otpImportBtn" ||
                           QByteArray(name) == "otpVexoBtn";
        EXPECT_EQ(!tab->findChild<QToolButton *>(name)->isHidden(), shown);
    }
    DevelopViews::OTPWordsDlg dialog(nullptr);
    EXPECT_EQ(dialog.findChild<QTableWidget *>("templateTable")->rowCount(), 0);
}

// Without a fuse map the size the device reported bounds the imported words;
// before a read nothing does, so every word is refused.
TEST_F(OtpOnlyTabTest, ImportChecksWordsAgainstTheSizeTheDeviceReported)
{
    const QString last = kvntest::writeFile(appFolder.filePath("last.csv"), "word,value\n63,0x1\n");
    const QString past = kvntest::writeFile(appFolder.filePath("past.csv"), "word,value\n64,0x1\n");
    const auto import = [&](const QString &path) {
        logs.clear();
        kvntest::ScriptedDialogs dialogs({"Import Directly", path});
        tab->slotImportBtnClicked();
    };
    import(last);
    EXPECT_TRUE(hasLog(LogError, "Import configuration index exceed range. Line: 1")) << logs.join('\n').toStdString();
    EXPECT_TRUE(tab->writeMap().isEmpty());

    ASSERT_TRUE(reloadAndRead());
    import(past);
    EXPECT_TRUE(hasLog(LogError, "Import configuration index exceed range. Line: 1")) << logs.join('\n').toStdString();
    EXPECT_TRUE(tab->writeMap().isEmpty());
    import(last);
    EXPECT_EQ(tab->writeMap().keys(), QList<uint>({63}));
    EXPECT_EQ(tab->writeMap().value(63).at(0).value, 0x1u);
}
