// The image programming tab over the real SoC database: the model it loads,
// the probe of the chosen file, the words it sends, the run modes, the
// synchronisation into a stage and the editor it starts. The end-to-end tests
// program a builder-made boot image into a strict simulated device, also
// behind the shipped placeholder configuration block and from a stage.

#include "imageprogrammetab.h"

#include "windowfixture.h"

#include "batchproducttab.h"
#include "fileselectwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

using namespace developtest;
using DevelopViews::ImageProgrammeTab;

namespace {

const QString kSoc = QStringLiteral("KVN7A00/KVN7B00");

void putWord(QByteArray &image, int offset, uint32_t word)
{
    if (image.size() < offset + 4)
        image.append(QByteArray(offset + 4 - image.size(), '\0'));
    for (int i = 0; i < 4; ++i)
        image[offset + i] = char((word >> (8 * i)) & 0xFF);
}

// Configuration words at cfgAt (none when negative), a header at headerAt.
QByteArray makeImage(int cfgAt, QList<uint32_t> words, int headerAt, int size = 0x2000)
{
    QByteArray image(size, '\x11');
    for (int i = 0; cfgAt >= 0 && i < words.size(); ++i)
        putWord(image, cfgAt + 4 * i, words[i]);
    if (headerAt >= 0)
        putWord(image, headerAt, 0x000010BFu);
    return image;
}

class ImageTabTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        kvntest::writeFile(appFolder.filePath("config.ini"), "[Base]\nLanguage=1\n");
        AppConfigInfo::instance().init();
        CommonInfo::instance()->parseCommonInfo();
        SettingConfig::instance()->model = SettingsModel();
        SettingConfig::instance()->model.base.socType = kSoc;
        ImageProgrammeTab::resetRememberedImageType();
        tab = std::make_unique<ImageProgrammeTab>();
        logs = std::make_unique<QSignalSpy>(tab.get(), &ImageProgrammeTab::signalAddLogs);
        runs = std::make_unique<QSignalSpy>(tab.get(), &ImageProgrammeTab::signalImageProgrammeRun);
    }

    template <typename T> T *child(const char *name) const { return tab->findChild<T *>(name); }
    void setAddress(const QString &text) { child<QLineEdit>("programAddressEdit")->setText(text); }
    QString address() const { return child<QLineEdit>("programAddressEdit")->text(); }
    QStringList logLines() const
    {
        QStringList lines;
        for (const auto &call : *logs)
            lines << call[0].toString();
        return lines;
    }
    QString image(const QByteArray &bytes, const QString &name = "image.bin")
    {
        return kvntest::writeFile(appFolder.filePath(name), bytes);
    }
    void load(const QString &path, bool bootImage = true, const QString &flashWord = QString(),
              const QString &flashType = QStringLiteral("0x10000"))
    {
        ImgProgModel &model = SettingConfig::instance()->model.imgProg;
        model.imagePath = path;
        model.isBootImage = bootImage;
        model.flashWord = flashWord;
        model.flashType = flashType;
        tab->reloadConfiguration();
        // Fields of an earlier build go with the next deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QList<DownloadCommand> run()
    {
        runs->clear();
        child<QToolButton>("imageProgrammeRunButton")->click();
        return runs->isEmpty() ? QList<DownloadCommand>() : runs->last()[0].value<QList<DownloadCommand>>();
    }
    static QString wordOf(const QList<DownloadCommand> &list)
    {
        for (const DownloadCommand &cmd : list) {
            if (cmd.params.contains("word"))
                return cmd.params.value("word");
        }
        return QString();
    }

    std::unique_ptr<ImageProgrammeTab> tab;
    std::unique_ptr<QSignalSpy> logs;
    std::unique_ptr<QSignalSpy> runs;
    kvntest::ScriptedDialogs dialogs;
};

struct WordsCase {
    const char *name;
    int cfgAt;
    QList<uint32_t> words;
    int headerAt;
    QString address;
    QString sent;
};

class DetectedWords : public ImageTabTest, public ::testing::WithParamInterface<WordsCase>
{
};

// The words sent are the words in the image: a frequency field of 0 is not
// replaced by its default item, and the count in word 0 stays as found.
TEST_P(DetectedWords, AreSentAsFound)
{
    const WordsCase &c = GetParam();
    load(image(makeImage(c.cfgAt, c.words, c.headerAt)));
    EXPECT_EQ(address(), c.address);
    const QList<DownloadCommand> list = run();
    ASSERT_EQ(list.size(), 3) << logLines().join("\n").toStdString();  // no dummy_cfg.bin here
    EXPECT_EQ(wordOf(list), c.sent);
    EXPECT_EQ(list.last().params.value("address"), c.address);
    EXPECT_FALSE(list.last().params.contains("verifyChecksum"));
    EXPECT_TRUE(logLines().contains("Cannot find dummy config which may cause some uncertain error!"));
}

INSTANTIATE_TEST_SUITE_P(
    Images, DetectedWords,
    ::testing::Values(
        WordsCase{"ConfigAt0", 0, {0xFCF90001u, 0x00000500u}, 0xC00, "0x80000400",
                  "0xfcf90001,0x00000500,0x00000000,0x00000000"},
        WordsCase{"ConfigAt400", 0x400, {0xFCF90003u, 0x00000007u, 0x0u, 0x0u}, 0x1000, "0x80000000",
                  "0xfcf90003,0x00000007,0x00000000,0x00000000"}),
    [](const ::testing::TestParamInfo<WordsCase> &info) { return std::string(info.param.name); });

TEST_F(ImageTabTest, LoadedWordsAreSentAsSavedAndAChangedFieldIsWritten)
{
    load(image(QByteArray(0x1800, '\x33')), false, "0xfcf90001,0x00000000,0x00000000,0x00000000");
    setAddress("0x80000000");
    EXPECT_TRUE(child<QCheckBox>("customConfigCheck")->isChecked());
    // A saved 0 in the frequency field (default item 133MHz) shows no item.
    auto *frequency = child<QComboBox>("customConfigField_1_0");
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(frequency->currentIndex(), -1);
    EXPECT_EQ(wordOf(run()), "0xfcf90001,0x00000000,0x00000000,0x00000000");

    frequency->setCurrentIndex(frequency->findText("66MHz"));
    EXPECT_EQ(wordOf(run()), "0xfcf90001,0x00000003,0x00000000,0x00000000");
    EXPECT_EQ(SettingConfig::instance()->model.imgProg.flashWord, "0xfcf90001,0x00000003,0x00000000,0x00000000");
}

TEST_F(ImageTabTest, FreshWordsTakeTheDatabaseDefaults)
{
    load(image(QByteArray(0x1800, '\x33')), false);
    // User data: the address is typed by hand, and the raw file is not
    // probed as a boot image.
    EXPECT_EQ(address(), "");
    EXPECT_FALSE(logLines().contains(
        "Check boot image finished!  Boot Header address and flash config can not be located!"));
    setAddress("0x80000000");
    child<QCheckBox>("customConfigCheck")->setChecked(true);
    EXPECT_EQ(wordOf(run()), "0xfcf90001,0x00000007,0x00000000,0x00000000");
}

TEST_F(ImageTabTest, ChecksumModeMarksOnlyTheLastCommand)
{
    load(image(makeImage(0x400, {0xFCF90001u, 0x7u}, 0x1000)));
    QMetaObject::invokeMethod(tab.get(), "slotRunDownArrowMenuTriggered", Q_ARG(QAction *, [&] {
                                  auto *action = new QAction(tab.get());
                                  action->setData(1);
                                  return action;
                              }()));
    EXPECT_EQ(child<QToolButton>("imageProgrammeRunButton")->text(), "Program && Checksum");
    const QList<DownloadCommand> list = run();
    ASSERT_EQ(list.size(), 3);
    for (int i = 0; i < list.size() - 1; ++i)
        EXPECT_FALSE(list[i].params.contains("verifyChecksum")) << i;
    EXPECT_EQ(list.last().params.value("verifyChecksum"), "1");
    // A reload starts over in the plain mode; without a device no checksum.
    tab->reloadConfiguration();
    EXPECT_EQ(child<QToolButton>("imageProgrammeRunButton")->text(), "Program");
    EXPECT_FALSE(child<QToolButton>("imageProgrammeRunArrowButton")->isEnabled());
}

TEST_F(ImageTabTest, RawBootImageIsRefusedWithAWarningThatCanSwitchToUserData)
{
    dialogs.push("Switch to User Data");
    load(image(QByteArray(0x1800, '\x33')));
    EXPECT_EQ(address(), "");
    EXPECT_TRUE(run().isEmpty());
    EXPECT_TRUE(logLines().contains("Check boot image failed! Plase edit the image or swith to user data."));
    EXPECT_TRUE(logLines().contains("Run command failed!"));
    QTest::qWait(0);
    QCoreApplication::processEvents();
    ASSERT_FALSE(dialogs.requests().isEmpty());
    EXPECT_EQ(dialogs.requests().first().title, "Warning");
    EXPECT_EQ(dialogs.requests().first().buttonTexts, (QStringList{"Edit Image", "Switch to User Data", "Cancel"}));
    EXPECT_TRUE(child<QRadioButton>("userDataRadio")->isChecked());
}

// A reload (after every connect test) probes the image only through its file
// field: once for a boot image, never for user data, whose raw image has no
// boot header to complain about.
TEST_F(ImageTabTest, ReloadProbesABootImageOnceAndUserDataNever)
{
    const QString boot = image(makeImage(0x400, {0xFCF90001u, 0x7u}, 0x1000), "boot.bin");
    const QString raw = image(QByteArray(0x1800, '\x33'), "raw.bin");
    struct Case {
        const char *name;
        QString path;
        bool bootImage;
        int probes;
        QString address;
    };
    const Case cases[] = {
        {"boot image", boot, true, 1, "0x80000000"},
        {"user data", raw, false, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int reload = 0; reload < 2; ++reload) {
            logs->clear();
            load(c.path, c.bootImage);
            int probes = 0;
            for (const QString &line : logLines()) {
                probes += line == "Check boot image whether it is valid: " + c.path;
                EXPECT_FALSE(line.contains("can not be located")) << line.toStdString();
            }
            EXPECT_EQ(probes, c.probes) << logLines().join("\n").toStdString();
            EXPECT_EQ(address(), c.address);
            EXPECT_EQ(child<QComboBox>("memoryTypeCombo")->currentIndex(), 0);
        }
    }
}

// An eMMC memory chosen and not saved is gone after a reload: the saved flash
// is selected and the tab speaks of it, as a memory change would.
TEST_F(ImageTabTest, ReloadAfterAnUnsavedEmmcChoiceShowsTheSavedFlash)
{
    SettingConfig::instance()->model.base.socType = QStringLiteral("KVN8A00");
    const QString raw = image(QByteArray(0x100, '\x33'), "raw.bin");
    load(raw, false);
    auto *combo = child<QComboBox>("memoryTypeCombo");
    ASSERT_EQ(combo->itemText(1), "SDXC0");
    const auto addressLabelText = [this] {
        for (QLabel *label : tab->findChildren<QLabel *>()) {
            if (label->buddy() == child<QLineEdit>("programAddressEdit"))
                return label->text();
        }
        return QString();
    };
    combo->setCurrentIndex(1);
    EXPECT_EQ(addressLabelText(), "Sector Index: ");
    EXPECT_EQ(child<QCheckBox>("customConfigCheck")->text(), "Custom EMMC Configuration");
    EXPECT_EQ(address(), "0x8");

    logs->clear();
    load(raw, false);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(addressLabelText(), "Program Address: ");
    EXPECT_EQ(child<QCheckBox>("customConfigCheck")->text(), "Custom FLASH Configuration");
    EXPECT_EQ(address(), "");  // user data: typed by hand
    setAddress("0x80000000");
    child<QCheckBox>("customConfigCheck")->setChecked(true);
    const QList<DownloadCommand> list = run();
    EXPECT_EQ(wordOf(list), "0xfcf90001,0x00000007,0x00000000,0x00000000");
    ASSERT_FALSE(list.isEmpty()) << logLines().join("\n").toStdString();
    EXPECT_EQ(list.last().params.value("memoryId"), "0x10000");
    EXPECT_EQ(list.last().params.value("address"), "0x80000000");
}

// The mouse wheel over "Memory Type" never picks another memory: that would
// reset the words and the address, and the next Program would go elsewhere.
TEST_F(ImageTabTest, WheelOverTheMemoryTypeChangesNothing)
{
    load(image(makeImage(0x400, {0xFCF90001u, 0x7u}, 0x1000)));
    auto *combo = child<QComboBox>("memoryTypeCombo");
    ASSERT_GT(combo->count(), 1);
    const QString before = address();
    for (const int delta : {-120, 120, -120}) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(combo, &wheel);
    }
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(address(), before);
}

TEST_F(ImageTabTest, UnknownMemoryLeavesTheFirstSelected)
{
    load(image(makeImage(0x400, {0xFCF90001u, 0x7u}, 0x1000)), true, QString(), "0x99999");
    EXPECT_EQ(child<QComboBox>("memoryTypeCombo")->currentIndex(), 0);
    EXPECT_EQ(address(), "0x80000000");
}

TEST_F(ImageTabTest, VanishedImageGivesNoList)
{
    const QString path = image(makeImage(0x400, {0xFCF90001u, 0x7u}, 0x1000));
    load(path);
    QFile::remove(path);
    EXPECT_TRUE(run().isEmpty());
    EXPECT_TRUE(logLines().contains("File not found! Path: " + path));
}

TEST_F(ImageTabTest, SyncReplacesOrAppendsAndACancelChangesNothing)
{
    QSignalSpy updates(tab.get(), &ImageProgrammeTab::signalBatchProdCmdUpdate);
    load(image(makeImage(0x400, {0xFCF90001u, 0x7u}, 0x1000)));
    dialogs.push("Open Stage");  // an empty stage: nothing more is asked
    child<QToolButton>("imageProgrammeSyncButton")->click();
    EXPECT_EQ(SettingConfig::instance()->model.openCommands.size(), 3);
    EXPECT_EQ(updates.count(), 1);

    dialogs.push("Open Stage");  // then, the stage not empty, Cancel
    dialogs.push("Cancel");
    child<QToolButton>("imageProgrammeSyncButton")->click();
    EXPECT_EQ(SettingConfig::instance()->model.openCommands.size(), 3);
    EXPECT_EQ(updates.count(), 1);

    dialogs.push("Open Stage");
    dialogs.push("Append");
    child<QToolButton>("imageProgrammeSyncButton")->click();
    EXPECT_EQ(SettingConfig::instance()->model.openCommands.size(), 6);
    EXPECT_EQ(updates.count(), 2);
    EXPECT_EQ(dialogs.requests().last().title, "Synchronize Tip");
}

// A Sync writes the setting file once: the stage and the tab's settings
// together.
TEST_F(ImageTabTest, SyncWritesTheSettingFileOnce)
{
    const QString path = image(makeImage(0x400, {0xFCF90001u, 0x7u}, 0x1000));
    load(path);
    setAddress("0x80001000");
    SettingConfig *config = SettingConfig::instance();
    const int writes = config->filesWritten();
    dialogs.push("Open Stage");
    child<QToolButton>("imageProgrammeSyncButton")->click();
    EXPECT_EQ(config->filesWritten() - writes, 1);
    SettingConfig reader(appFolder.path());
    reader.init();
    EXPECT_EQ(reader.model.openCommands.size(), 3);
    EXPECT_EQ(reader.model.imgProg.imagePath, path);
    EXPECT_EQ(reader.model.imgProg.flashAddress, "0x80001000");
}

// Appending to a stage stops at its bound, with a word; replacing it with
// the tab's few commands still works.
TEST_F(ImageTabTest, SyncStopsAtTheBoundOfAStage)
{
    const int bound = SettingConfig::kMaxStageCommands;
    SettingConfig *config = SettingConfig::instance();
    config->model.openCommands = QVector<DownloadCommand>(bound - 2, DownloadCommand(CmdReset, {})).toList();
    ASSERT_TRUE(config->save());
    QSignalSpy updates(tab.get(), &ImageProgrammeTab::signalBatchProdCmdUpdate);
    load(image(makeImage(0x400, {0xFCF90001u, 0x7u}, 0x1000)));
    dialogs.push("Open Stage");
    dialogs.push("Append");
    child<QToolButton>("imageProgrammeSyncButton")->click();
    EXPECT_EQ(dialogs.requests().last().text, SettingConfig::stageFullText());
    EXPECT_EQ(config->model.openCommands.size(), bound - 2);
    EXPECT_EQ(updates.count(), 0);

    dialogs.push("Open Stage");
    dialogs.push("Reset");
    child<QToolButton>("imageProgrammeSyncButton")->click();
    EXPECT_EQ(config->model.openCommands.size(), 3);
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(ImageTabTest, EditStartsTheEditorWithTheTypeOfTheTab)
{
    kvntest::writeFile(appFolder.filePath("kvn_image_helper"),
                       "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$PWD/args.txt\"\n"
                       "echo 'MESSAGE#FILE#'\"$PWD\"'/edited.bin#MESSAGE'\n",
                       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString edited = image(makeImage(0x400, {0xFCF90001u, 0x7u}, 0x1000), "edited.bin");
    load(image(QByteArray(0x1800, '\x33')), false);
    child<QToolButton>("imageEditButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->findChild<FileSelectWidget *>("imageFileSelect")->text() == edited; }, 10000));
    tab->slotMenuImageEditClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kvntest::readFile(appFolder.filePath("args.txt")).count('\n') == 18; },
                                10000));
    const QStringList args = QString::fromLocal8Bit(kvntest::readFile(appFolder.filePath("args.txt"))).split('\n');
    EXPECT_EQ(args.mid(0, 9), (QStringList{"--soc", kSoc, "--language", "EN", "--type", "user_data", "--path",
                                           appFolder.filePath("image.bin"), "--mfg_tool"}));
    EXPECT_EQ(args.mid(9, 9), (QStringList{"--soc", kSoc, "--language", "EN", "--type", "boot_image", "--path",
                                           edited, "--mfg_tool"}));
}

// ---- End to end ----

class ImageProgrammeDeviceTest : public WindowTest
{
protected:
    // A firmware and the builder's XIP boot image of it, which starts with its
    // boot header and carries no flash configuration.
    QByteArray buildBootImage(const QString &imagePath)
    {
        QByteArray firmware;
        for (int i = 0; i < 5000; ++i)
            firmware.append(char((i * 7 + 3) & 0xFF));
        const QString fw = kvntest::writeFile(appFolder.filePath("demo.bin"), firmware);
        QProcess builder;
        builder.start(QStringLiteral(KVN_IMG_UTIL_PATH),
                      {"--", "gen_image", fw, imagePath, "0x2000", "0x80003000", "0x80003000", "0"});
        EXPECT_TRUE(builder.waitForFinished(30000));
        EXPECT_EQ(builder.exitCode(), 0) << builder.readAll().toStdString();
        return kvntest::readFile(imagePath);
    }

    // The tab set to program the image into XPI0 NOR of the SoC with the
    // engineer's own words, a strict device connected.
    void prepare(const QString &soc, const QString &imagePath)
    {
        CommonInfo::instance()->parseCommonInfo();
        SettingConfig::instance()->model.base.socType = soc;
        SettingConfig::instance()->model.imgProg.imagePath = imagePath;
        SettingConfig::instance()->model.imgProg.flashType = "0x10000";
        SettingConfig::instance()->model.imgProg.flashWord = "0xfcf90001,0x00000007,0x00000000,0x00000000";
        device.setStrict(true);
        ASSERT_TRUE(connectSimulatedDevice()) << logLines().join("\n").toStdString();
        ASSERT_EQ(central()->imageTab()->findChild<QLineEdit *>("programAddressEdit")->text(), "0x80001000")
            << logLines().join("\n").toStdString();
    }

    // The run's result line, so that a failing run fails the test at once.
    void expectRunSucceeds()
    {
        const QString success = QStringLiteral("Commands run finish! Result: success!");
        const QString failure = QStringLiteral("Commands run finish! Result: failed!");
        ASSERT_TRUE(QTest::qWaitFor([&] { return hasLine(success) || hasLine(failure); }, 30000));
        EXPECT_TRUE(hasLine(success)) << logLines().join("\n").toStdString();
    }

    int configMemoryCount() const
    {
        const std::vector<uint8_t> tags = device.hostTags();
        return int(std::count(tags.begin(), tags.end(), uint8_t(3)));  // config-memory
    }
};

TEST_F(ImageProgrammeDeviceTest, BuilderImageIsProgrammedIntoFlashWithChecksum)
{
    const QString imagePath = appFolder.filePath("boot_demo_xip.bin");
    const QByteArray image = buildBootImage(imagePath);
    ASSERT_GT(image.size(), 0x2000);
    ASSERT_NO_FATAL_FAILURE(prepare(kSoc, imagePath));

    ImageProgrammeTab *tab = central()->imageTab();
    ASSERT_TRUE(tab->findChild<QToolButton *>("imageProgrammeRunArrowButton")->isEnabled());
    QMetaObject::invokeMethod(tab, "slotRunDownArrowMenuTriggered", Q_ARG(QAction *, [&] {
                                  auto *action = new QAction(tab);
                                  action->setData(1);
                                  return action;
                              }()));
    window->logDock()->slotClearAllText();
    tab->findChild<QToolButton *>("imageProgrammeRunButton")->click();
    ASSERT_NO_FATAL_FAILURE(expectRunSucceeds());

    EXPECT_TRUE(device.isMemoryConfigured(SimMemId::Xpi0Nor));
    ASSERT_FALSE(device.memoryConfigWords(SimMemId::Xpi0Nor).empty());
    EXPECT_EQ(device.memoryConfigWords(SimMemId::Xpi0Nor).front(), 0xfcf90001u);
    const SimBytes programmed = device.peek(SimMemId::Xpi0Nor, 0x80001000, uint32_t(image.size()));
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char *>(programmed.data()), int(programmed.size())) == image);
    const std::vector<uint8_t> tags = device.hostTags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), uint8_t(10)), tags.end());  // verify-checksum was sent
}

// The SoCs that configure the flash from the shipped placeholder block first:
// a board that checks the block's tag must accept it, so that the engineer's
// words and the image follow, in a Program run and in a stage synchronised
// from the tab alike.
struct SocCase {
    const char *label;
    const char *soc;
};

void PrintTo(const SocCase &c, std::ostream *os)
{
    *os << c.soc;
}

class PlaceholderConfigDeviceTest : public ImageProgrammeDeviceTest, public ::testing::WithParamInterface<SocCase>
{
protected:
    void SetUp() override
    {
        ImageProgrammeDeviceTest::SetUp();
        // The block the build writes into the application folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KVN_APP_DIR "/dummy_cfg.bin"), appFolder.filePath("dummy_cfg.bin")));
        imagePath = appFolder.filePath("boot_demo_xip.bin");
        image = buildBootImage(imagePath);
        ASSERT_GT(image.size(), 0x2000);
    }

    // The placeholder configured the flash, then the engineer's words did,
    // then the image was written.
    void expectProgrammed()
    {
        EXPECT_EQ(configMemoryCount(), 2);
        const std::vector<uint32_t> words = device.memoryConfigWords(SimMemId::Xpi0Nor);
        EXPECT_EQ(words, (std::vector<uint32_t>{0xfcf90001u, 7u, 0u, 0u}));
        const SimBytes programmed = device.peek(SimMemId::Xpi0Nor, 0x80001000, uint32_t(image.size()));
        EXPECT_TRUE(QByteArray(reinterpret_cast<const char *>(programmed.data()), int(programmed.size())) == image);
    }

    QString imagePath;
    QByteArray image;
};

TEST_P(PlaceholderConfigDeviceTest, ProgramPassesAStrictBoard)
{
    ASSERT_NO_FATAL_FAILURE(prepare(QString::fromLatin1(GetParam().soc), imagePath));
    window->logDock()->slotClearAllText();
    central()->imageTab()->findChild<QToolButton *>("imageProgrammeRunButton")->click();
    ASSERT_NO_FATAL_FAILURE(expectRunSucceeds());
    EXPECT_FALSE(hasLine("Cannot find dummy config which may cause some uncertain error!"));
    expectProgrammed();
}

TEST_P(PlaceholderConfigDeviceTest, SynchronisedStagePassesAStrictBoard)
{
    device.setLifecycle(1);  // the open life cycle runs stage Open
    ASSERT_NO_FATAL_FAILURE(prepare(QString::fromLatin1(GetParam().soc), imagePath));
    kvntest::ScriptedDialogs dialogs;
    dialogs.push("Open Stage");
    central()->imageTab()->findChild<QToolButton *>("imageProgrammeSyncButton")->click();
    const QList<DownloadCommand> &stage = SettingConfig::instance()->model.openCommands;
    ASSERT_EQ(stage.size(), 5);
    EXPECT_EQ(stage.first().params.value("imagePath"), appFolder.filePath("dummy_cfg.bin"));

    window->logDock()->slotClearAllText();
    central()->batchTab()->findChild<QToolButton *>("TitleRunButton")->click();
    ASSERT_NO_FATAL_FAILURE(expectRunSucceeds());
    expectProgrammed();
}

INSTANTIATE_TEST_SUITE_P(LoadDummyCfgBinSocs, PlaceholderConfigDeviceTest,
                         ::testing::Values(SocCase{"KVN7A00", "KVN7A00/KVN7B00"}, SocCase{"KVN5A00", "KVN5A00"}),
                         [](const auto &info) { return std::string(info.param.label); });

}  // namespace
