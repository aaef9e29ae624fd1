// The panels of erase-chip, config-memory, erase-region, load-image and reset:
// the keys they write, what they refuse, and what a stored command sets.
#include "cmdchiperasewidget.h"
#include "cmdconfigmemorywidget.h"
#include "cmderaseregionwidget.h"
#include "cmdloadimagewidget.h"
#include "cmdresetwidget.h"
#include "cmdtestsupport.h"
#include "fileselectwidget.h"
#include "scripteddialogs.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using cmdtest::child;
using cmdtest::itemTexts;
using Params = QMap<QString, QString>;

// The body is empty, so all set-up comes from the base fixture. Which memories a panel offers
// depends on the SoC in the shared SettingConfig, so the lists and ids expected below hold only
// for the SoC that is set when a test starts.
class SimplePanels : public cmdtest::SocTest
{
};

TEST_F(SimplePanels, MemoryListsFollowTheCommand)
{
    CmdChipEraseWidget chip;
    CmdEraseRegionWidget region;
    CmdConfigMemoryWidget config;
    // No command is loaded first, so a panel fills its list while it is being built. The two erase
    // panels offer one memory and the configure panel three, so the list depends on the command as
    // well as on the SoC.
    EXPECT_EQ(itemTexts(child<QComboBox>(chip, "MemoryIdComboBox")), QStringList({"XPI0 NOR"}));
    EXPECT_EQ(itemTexts(child<QComboBox>(region, "MemoryIdComboBox")), QStringList({"XPI0 NOR"}));
    EXPECT_EQ(itemTexts(child<QComboBox>(config, "MemoryIdComboBox")), QStringList({"XPI0 NOR", "SDXC0", "SDXC1"}));
}

TEST_F(SimplePanels, EveryControlSitsInTheContentWidget)
{
    CmdConfigMemoryWidget config;
    // findChildren walks the whole tree, so nested controls are checked too. The content widget
    // itself has to be skipped, because isAncestorOf is false for a widget and itself.
    for (QWidget *w : config.findChildren<QWidget *>()) {
        // Popup lists of combo boxes are windows of their own.
        if (w != config.contentWidget && w->window() == &config) {
            EXPECT_TRUE(config.contentWidget->isAncestorOf(w)) << w->objectName().toStdString();
        }
    }
}

TEST_F(SimplePanels, ConfigMemoryAndEraseRegionRefuseEmptyFieldsAndStoreTheRestAsTyped)
{
    // An empty error means that the panel accepts the input. The written map is the whole expected
    // content of the command, so a refused row also proves that no key was stored before the
    // refusal.
    struct Case {
        bool erase;
        QString address, length;
        QString error;
        Params written;
    };
    // Only an empty field is refused. A bare "0x" passes, and "1f" is stored without a prefix
    // being added. The memory is never picked here, so 0x10000 is the id of the entry selected
    // from the start.
    const QList<Case> cases{
        {false, "", "", "Please input an address!", {}},
        {false, "0x", "", "", {{"address", "0x"}, {"memoryId", "0x10000"}}},
        {false, "0x8000", "", "", {{"address", "0x8000"}, {"memoryId", "0x10000"}}},
        {true, "", "1f", "Please input an address and a length!", {}},
        {true, "0x0", "", "Please input an address and a length!", {}},
        {true, "0x0", "1f", "", {{"address", "0x0"}, {"length", "1f"}, {"memoryId", "0x10000"}}},
        {true, "0x", "0x1f", "", {{"address", "0x"}, {"length", "0x1f"}, {"memoryId", "0x10000"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.address + "|" + c.length).toStdString());
        // A new recorder for each row, created before the panel, keeps the dialogs of one row from
        // being counted in the next.
        kvntest::ScriptedDialogs dialogs;
        std::unique_ptr<ICmdWidget> panel;
        if (c.erase)
            panel.reset(new CmdEraseRegionWidget);
        else
            panel.reset(new CmdConfigMemoryWidget);
        // Real key events pass through whatever input checks the field has, which setText would go
        // around.
        QTest::keyClicks(child<QLineEdit>(*panel, "AddressLineEdit"), c.address);
        if (c.erase)
            QTest::keyClicks(child<QLineEdit>(*panel, "LengthLineEdit"), c.length);
        DownloadCommand cmd(c.erase ? CmdEraseRegion : CmdConfigMemory, {});
        // setParameters copies the panel into the command and returns whether the input was
        // accepted.
        EXPECT_EQ(panel->setParameters(cmd), c.error.isEmpty());
        EXPECT_EQ(cmd.params, c.written);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(dialogs.requests().isEmpty());
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList{c.error});
            EXPECT_EQ(dialogs.titles(), QStringList{"Error"});
            EXPECT_EQ(dialogs.requests().at(0).kind, DialogSeam::EKind::Warning);
        }
    }
}

TEST_F(SimplePanels, StoredCommandFillsFieldsAndAnUnknownMemoryKeepsTheSelection)
{
    CmdConfigMemoryWidget config;
    auto *combo = child<QComboBox>(config, "MemoryIdComboBox");
    // Despite its name, getParameters goes from the command to the panel: it reads the stored keys
    // and sets the controls.
    config.getParameters(DownloadCommand(CmdConfigMemory, {{"address", "0x2000"}, {"memoryId", "0x30001"}}));
    EXPECT_EQ(child<QLineEdit>(config, "AddressLineEdit")->text(), "0x2000");
    EXPECT_EQ(combo->currentText(), "SDXC1");

    // This second command has an id that no entry carries and no address at all, so one call
    // covers both ways in which a control keeps its value.
    config.getParameters(DownloadCommand(CmdConfigMemory, {{"memoryId", "0x99"}}));
    EXPECT_EQ(combo->currentText(), "SDXC1");
    EXPECT_EQ(child<QLineEdit>(config, "AddressLineEdit")->text(), "0x2000");  // missing key: unchanged
    DownloadCommand cmd(CmdConfigMemory, {});
    ASSERT_TRUE(config.setParameters(cmd));
    // The unknown 0x99 is not remembered: saving writes the id of the entry still selected,
    // 0x30001.
    EXPECT_EQ(cmd.params.value("memoryId"), "0x30001");
}

TEST_F(SimplePanels, WithoutFlashMemoriesTheMemoryIdIsEmpty)
{
    // This has to come before the panel is built, because the test makes no later call that would
    // fill the list again.
    SettingConfig::instance()->model.base.socType = "no such SoC";
    CmdChipEraseWidget chip;
    EXPECT_EQ(child<QComboBox>(chip, "MemoryIdComboBox")->count(), 0);
    DownloadCommand cmd(CmdEraseChip, {});
    ASSERT_TRUE(chip.setParameters(cmd));
    // With nothing to select the panel still accepts, and the key is written with an empty value
    // instead of being left out.
    EXPECT_EQ(cmd.params, Params({{"memoryId", ""}}));
}

TEST_F(SimplePanels, LoadImageTakesTheChosenFileAndAcceptsAnEmptyPath)
{
    CmdLoadImageWidget panel;
    DownloadCommand empty(CmdLoadImage, {});
    ASSERT_TRUE(panel.setParameters(empty));
    EXPECT_EQ(empty.params, Params({{"imagePath", ""}}));

    auto *field = child<FileSelectWidget>(panel, "ImagePathSelectWidget");
    {
        // The answers are used up in order: the first click gets the path, the second an empty
        // text, which stands for a cancelled dialog. The braces end the script before the panel is
        // used further.
        kvntest::ScriptedDialogs dialogs({"/img/a.bin", ""});
        auto *button = field->findChild<QToolButton *>();
        ASSERT_NE(button, nullptr);
        button->click();
        button->click();  // cancelled: the path stays
        // An assertion that stops the test is needed here, as the lines below index both requests.
        ASSERT_EQ(dialogs.requests().size(), 2);
        EXPECT_EQ(dialogs.requests().at(0).kind, DialogSeam::EKind::OpenFile);
        EXPECT_EQ(dialogs.requests().at(0).title, "Select");
        EXPECT_EQ(dialogs.requests().at(0).filter, "Bin (*.bin)");
        // The second dialog opens at the path chosen by the first.
        EXPECT_EQ(dialogs.requests().at(1).directory, "/img/a.bin");
    }
    DownloadCommand cmd(CmdLoadImage, {});
    ASSERT_TRUE(panel.setParameters(cmd));
    EXPECT_EQ(cmd.params, Params({{"imagePath", "/img/a.bin"}}));

    panel.getParameters(DownloadCommand(CmdLoadImage, {{"imagePath", "/img/b.bin"}}));
    EXPECT_EQ(field->text(), "/img/b.bin");
}

TEST_F(SimplePanels, ResetTypeFollowsTheStoredNumber)
{
    struct Case {
        QString start;   // stored type applied first
        QString stored;  // then this one
        QString shown;
        QString written;
    };
    // Where the expected result is the default or an unchanged entry, the panel first gets another
    // type. With "2" then "abc" it must leave "Cold reset" for "Default reset"; with "1" then "7"
    // it must stay on "Hot reset", which a fall back to 0 would not do.
    const QList<Case> cases{
        {"", "2", "Cold reset", "2"},
        {"", "1", "Hot reset", "1"},
        {"2", "abc", "Default reset", "0"},  // no number counts as 0
        {"1", "7", "Hot reset", "1"},        // no such item: unchanged
        {"2", "", "Default reset", "0"},     // an empty text counts as 0 too
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.start + "|" + c.stored).toStdString());
        // A new panel for each row, so that no selection carries over from the row before.
        CmdResetWidget panel;
        auto *combo = child<QComboBox>(panel, "ResetTypeComboBox");
        EXPECT_EQ(itemTexts(combo), QStringList({"Default reset", "Hot reset", "Cold reset"}));
        // An empty start is skipped, not applied, because an empty stored type would itself select
        // type 0.
        if (!c.start.isEmpty())
            panel.getParameters(DownloadCommand(CmdReset, {{"type", c.start}}));
        panel.getParameters(DownloadCommand(CmdReset, {{"type", c.stored}}));
        EXPECT_EQ(combo->currentText(), c.shown);
        DownloadCommand cmd(CmdReset, {});
        ASSERT_TRUE(panel.setParameters(cmd));
        EXPECT_EQ(cmd.params, Params({{"type", c.written}}));
    }
}

}  // namespace
