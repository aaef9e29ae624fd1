// The query-rte, read-memory, write-memory and verify-checksum panels.
#include "cmdqueryrtewidget.h"
#include "cmdreadmemorywidget.h"
#include "cmdtestsupport.h"
#include "cmdverifychecksumwidget.h"
#include "cmdwritememorywidget.h"
#include "fileselectwidget.h"
#include "scripteddialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using cmdtest::child;
using cmdtest::choose;
using cmdtest::itemTexts;
using Params = QMap<QString, QString>;

// Compared word for word with the message box of both the write-memory and the verify-checksum
// panel, so the text must match the panels exactly.
const QString kFormatError = "The hexadecimal array format is error! Please input multiple four-byte hexadecimal "
                             "format starting with '0x', separated by commas";

// Adds nothing to SocTest: each test builds its own panel, fills the fields by object name and
// compares the parameters written to a command.
class DataPanels : public cmdtest::SocTest
{
};

TEST_F(DataPanels, QueryOffersCommandsOnlyWithVerifySupport)
{
    const QStringList memories{"ILM", "DLM", "XPI0 NOR", "OTP", "SDXC0", "SDXC1"};
    for (bool support : {false, true}) {
        SCOPED_TRACE(support);
        CmdQueryRteWidget panel(support);
        auto *combo = child<QComboBox>(panel, "QueryComboBox");
        // "Commands" goes between "ROM" and the memories and moves them all by one, which is why
        // the tests choose entries by text and not by index.
        EXPECT_EQ(itemTexts(combo), (support ? QStringList{"ROM", "Commands"} : QStringList{"ROM"}) + memories);
        EXPECT_EQ(combo->currentText(), "ROM");

        // Starts from the last entry so that "unchanged" can be told from a fall back to the
        // first. With "ROM" selected, both would look the same.
        combo->setCurrentIndex(combo->count() - 1);
        panel.getParameters(DownloadCommand(CmdQueryRte, {{"rteId", "5"}}));
        EXPECT_EQ(combo->currentText(), support ? "Commands" : "SDXC1");  // unsupported: unchanged
        panel.getParameters(DownloadCommand(CmdQueryRte, {{"rteId", "0"}}));
        EXPECT_EQ(combo->currentText(), "ROM");
    }
}

TEST_F(DataPanels, QueryWritesTheRteIdAndForAMemoryItsId)
{
    struct Case {
        QString choice;
        Params written;
    };
    // "ROM" and "Commands" are told apart by rteId alone. The memories share rteId "4", and the
    // extra "memory" key says which one is meant.
    const QList<Case> cases{
        {"ROM", {{"rteId", "0"}}},
        {"Commands", {{"rteId", "5"}}},
        {"XPI0 NOR", {{"rteId", "4"}, {"memory", "0x10000"}}},
        {"ILM", {{"rteId", "4"}, {"memory", "0x0"}}},
    };
    for (const Case &c : cases) {
        CmdQueryRteWidget panel(true);
        ASSERT_TRUE(choose(child<QComboBox>(panel, "QueryComboBox"), c.choice));
        // The command starts without parameters, so comparing the whole map also catches a key
        // that should not have been written.
        DownloadCommand cmd(CmdQueryRte, {});
        ASSERT_TRUE(panel.setParameters(cmd));
        EXPECT_EQ(cmd.params, c.written) << c.choice.toStdString();
    }
    // A stored memory wins over its rteId.
    CmdQueryRteWidget panel(true);
    // On its own, rteId "0" would select "ROM"; the memory id "0x1" makes it "DLM".
    panel.getParameters(DownloadCommand(CmdQueryRte, {{"rteId", "0"}, {"memory", "0x1"}}));
    EXPECT_EQ(child<QComboBox>(panel, "QueryComboBox")->currentText(), "DLM");
}

TEST_F(DataPanels, ReadMemoryChecksInOrderAndWritesPathOnlyWhenSaving)
{
    struct Case {
        QString address, length;
        bool save;
        QString path;
        QString error;
        Params written;
    };
    // The second case lacks both a length and a path, yet reports just the length, which fixes the
    // order of the checks. In the fourth, a path is filled in but the box is not ticked, so no
    // "path" key is written. The last shows that a bare "0x" counts as an address and is stored as
    // typed.
    const QList<Case> cases{
        {"", "4", false, "", "Please input an address and a length!", {}},
        {"0x0", "", true, "", "Please input an address and a length!", {}},
        {"0x0", "4", true, "", "Please select a file path!", {}},
        {"0x0", "4", false, "/o/a.bin", "", {{"address", "0x0"}, {"length", "4"}, {"memoryId", "0x0"}}},
        {"0x", "0x10", true, "/o/a.bin", "",
         {{"address", "0x"}, {"length", "0x10"}, {"memoryId", "0x0"}, {"path", "/o/a.bin"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.address + "|" + c.length + "|" + c.path).toStdString());
        kvntest::ScriptedDialogs dialogs;
        CmdReadMemoryWidget panel;
        auto *save = child<QCheckBox>(panel, "SaveToFileCheckBox");
        auto *pathRow = child<QWidget>(panel, "PathRowWidget");
        EXPECT_FALSE(save->isChecked());
        EXPECT_FALSE(pathRow->isEnabled());
        child<QLineEdit>(panel, "AddressLineEdit")->setText(c.address);
        child<QLineEdit>(panel, "LengthLineEdit")->setText(c.length);
        // setText() also works on a disabled field, so the path can be filled in before the box is
        // ticked.
        child<QLineEdit>(panel, "PathLineEdit")->setText(c.path);
        save->setChecked(c.save);
        EXPECT_EQ(pathRow->isEnabled(), c.save);
        DownloadCommand cmd(CmdReadMemory, {});
        EXPECT_EQ(panel.setParameters(cmd), c.error.isEmpty());
        // After a refusal the expected map is empty: the panel must leave the command untouched
        // when it returns false.
        EXPECT_EQ(cmd.params, c.written);
        EXPECT_EQ(dialogs.texts(), c.error.isEmpty() ? QStringList() : QStringList{c.error});
    }
}

TEST_F(DataPanels, ReadMemorySaveDialogAppendsBin)
{
    // The suffix test is case-sensitive: "/o/dump.BIN" still gets ".bin" added, while
    // "/o/dump.bin" stays as it is.
    const QList<QPair<QString, QString>> cases{
        {"/o/dump", "/o/dump.bin"}, {"/o/dump.BIN", "/o/dump.BIN.bin"}, {"/o/dump.bin", "/o/dump.bin"}};
    for (const auto &c : cases) {
        kvntest::ScriptedDialogs dialogs({c.first});
        CmdReadMemoryWidget panel;
        // click() does nothing on a disabled button, so the scripted answer is still there for the
        // second click.
        child<QToolButton>(panel, "PathSelectButton")->click();  // disabled until "Save to File"
        EXPECT_TRUE(dialogs.requests().isEmpty());
        child<QCheckBox>(panel, "SaveToFileCheckBox")->click();
        child<QToolButton>(panel, "PathSelectButton")->click();
        EXPECT_EQ(child<QLineEdit>(panel, "PathLineEdit")->text(), c.second);
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests().at(0).kind, DialogSeam::EKind::SaveFile);
        EXPECT_EQ(dialogs.requests().at(0).title, "Save File");
        EXPECT_EQ(dialogs.requests().at(0).directory, "untitled");
        EXPECT_EQ(dialogs.requests().at(0).filter, "Bin File (*.bin)");
    }
    // With no scripted answer the file dialog counts as cancelled, and a cancelled dialog must not
    // clear the path already entered.
    kvntest::ScriptedDialogs cancelled;
    CmdReadMemoryWidget panel;
    child<QCheckBox>(panel, "SaveToFileCheckBox")->click();
    child<QLineEdit>(panel, "PathLineEdit")->setText("/kept");
    child<QToolButton>(panel, "PathSelectButton")->click();
    EXPECT_EQ(child<QLineEdit>(panel, "PathLineEdit")->text(), "/kept");
}

TEST_F(DataPanels, ReadMemoryOnEmmcShowsSectorIndexButKeepsTheHexForm)
{
    CmdReadMemoryWidget panel;
    // The label is found by its text, so this has to happen before the memory changes that text.
    // The pointer stays good afterwards.
    QLabel *addressLabel = nullptr;
    for (QLabel *l : panel.findChildren<QLabel *>()) {
        if (l->text() == "Address: ")
            addressLabel = l;
    }
    ASSERT_NE(addressLabel, nullptr);
    // The stored command has a path, which ticks the save box and enables its row. It has no
    // address, so the typing below begins in an empty field.
    panel.getParameters(DownloadCommand(CmdReadMemory, {{"memoryId", "0x30000"}, {"path", "/o/x.bin"}}));
    EXPECT_EQ(addressLabel->text(), "Sector Index: ");
    EXPECT_TRUE(child<QCheckBox>(panel, "SaveToFileCheckBox")->isChecked());
    EXPECT_TRUE(child<QWidget>(panel, "PathRowWidget")->isEnabled());
    auto *address = child<QLineEdit>(panel, "AddressLineEdit");
    // Keys are typed one by one because a validator filters typed input but not setText(). Both
    // "8" and "x" are refused, as neither can start "0x".
    QTest::keyClicks(address, "8x");
    EXPECT_EQ(address->text(), "");  // "8" does not begin "0x"
    QTest::keyClicks(address, "0x8");
    EXPECT_EQ(address->text(), "0x8");
    choose(child<QComboBox>(panel, "MemoryIdComboBox"), "ILM");
    EXPECT_EQ(addressLabel->text(), "Address: ");
}

// ---- write-memory ----

struct WriteCase {
    // Passed to the panel's constructor; it decides whether verification is available.
    bool support;
    QString memory;
    QString address;
    QString method;  // "word", "none" (file method, no option), "file", "folder"
    // Holds the word array, the file path or the folder path, depending on the method; not used
    // for "none".
    QString data;
    bool verify;
    // Empty means that the panel must accept the input. Otherwise it is the one message expected,
    // and no parameters are written.
    QString error;
    Params written;
};

// Enters a case as a user would: memory first, since it sets the rules of the address field, then
// the method, then the data for that method. The assertion on the memory leaves only this helper,
// not the calling test.
void fillWritePanel(CmdWriteMemoryWidget &panel, const WriteCase &c)
{
    ASSERT_TRUE(choose(child<QComboBox>(panel, "MemoryIdComboBox"), c.memory));
    // setText() bypasses the validator, which lets a case such as "4294967295" for ILM reach the
    // panel's own handling.
    child<QLineEdit>(panel, "AddressLineEdit")->setText(c.address);
    if (c.method == "word") {
        child<QRadioButton>(panel, "WordRadioButton")->click();
        child<QLineEdit>(panel, "WordLineEdit")->setText(c.data);
    } else {
        // With "none" neither file option is clicked, so the file method is active without a
        // source.
        child<QRadioButton>(panel, "FileRadioButton")->click();
        if (c.method == "file") {
            child<QRadioButton>(panel, "SingleFileRadioButton")->click();
            child<FileSelectWidget>(panel, "FileSelectWidget")->setText(c.data);
        } else if (c.method == "folder") {
            child<QRadioButton>(panel, "FolderRadioButton")->click();
            child<FileSelectWidget>(panel, "FolderSelectWidget")->setText(c.data);
        }
    }
    // Set directly and not clicked, because the box can be hidden and a hidden box can still be
    // ticked.
    child<QCheckBox>(panel, "VerifyCheckBox")->setChecked(c.verify);
}

TEST_F(DataPanels, WriteMemoryChecksItsMethodAndWritesOneDataKey)
{
    // The word array fails on a space after the comma, on a trailing comma and on nine digits, one
    // more than four bytes can hold. Decimal addresses become eight hexadecimal digits: "10" gives
    // "0x0000000a", and 4294967295, the largest 32-bit value, gives "0xffffffff". "1A" is not
    // decimal and is kept. With "none", the command is accepted without any data key.
    const QList<WriteCase> cases{
        {true, "ILM", "", "word", "0x1", false, "Please input an address!", {}},
        {true, "ILM", "0x0", "word", "", false, "Please input hexadecimal array!", {}},
        {true, "ILM", "0x0", "word", "0x1, 0x2", false, kFormatError, {}},
        {true, "ILM", "0x0", "word", "0x1,", false, kFormatError, {}},
        {true, "ILM", "0x0", "word", "0x123456789", false, kFormatError, {}},
        {true, "ILM", "0x0", "word", "0x1,0x2", false, "", {{"address", "0x0"}, {"memoryId", "0x0"}, {"word", "0x1,0x2"}}},
        {true, "ILM", "0x0", "file", "", false, "Please select a file path!", {}},
        {true, "XPI0 NOR", "0x80000000", "file", "/i/a.bin", true, "",
         {{"address", "0x80000000"}, {"imagePath", "/i/a.bin"}, {"memoryId", "0x10000"}, {"verifyChecksum", "1"}}},
        {true, "ILM", "0x0", "folder", "", false, "Please select an image folder!", {}},
        {true, "ILM", "0x0", "folder", "/i", false, "", {{"address", "0x0"}, {"imageFolder", "/i"}, {"memoryId", "0x0"}}},
        {true, "ILM", "0x", "none", "", true, "", {{"address", "0x"}, {"memoryId", "0x0"}, {"verifyChecksum", "1"}}},
        // Addresses: decimal text is normalised, anything else stored as typed.
        {true, "OTP", "10", "word", "0x1", false, "", {{"address", "0x0000000a"}, {"memoryId", "0x20000"}, {"word", "0x1"}}},
        {true, "OTP", "0x10", "word", "0x1", false, "", {{"address", "0x10"}, {"memoryId", "0x20000"}, {"word", "0x1"}}},
        {true, "OTP", "1A", "word", "0x1", false, "", {{"address", "1A"}, {"memoryId", "0x20000"}, {"word", "0x1"}}},
        {true, "ILM", "4294967295", "word", "0x1", false, "", {{"address", "0xffffffff"}, {"memoryId", "0x0"}, {"word", "0x1"}}},
        // A ticked box counts even where it is hidden (OTP); never without support.
        {true, "OTP", "0x0", "word", "0x1", true, "",
         {{"address", "0x0"}, {"memoryId", "0x20000"}, {"verifyChecksum", "1"}, {"word", "0x1"}}},
        {false, "ILM", "0x0", "word", "0x1", true, "", {{"address", "0x0"}, {"memoryId", "0x0"}, {"word", "0x1"}}},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE((c.memory + "|" + c.address + "|" + c.method + "|" + c.data).toStdString());
        kvntest::ScriptedDialogs dialogs;
        CmdWriteMemoryWidget panel(c.support);
        fillWritePanel(panel, c);
        DownloadCommand cmd(CmdWriteMemory, {});
        // The return value, the written map and the boxes shown are checked together: a refusal
        // must give false, an empty map and exactly one message.
        EXPECT_EQ(panel.setParameters(cmd), c.error.isEmpty());
        EXPECT_EQ(cmd.params, c.written);
        EXPECT_EQ(dialogs.texts(), c.error.isEmpty() ? QStringList() : QStringList{c.error});
    }
}

TEST_F(DataPanels, WriteMemoryVerifyBoxShowsOnlyWithSupportAndNotForOtp)
{
    struct Case {
        bool support;
        QString memory;
        bool shown;
    };
    const QList<Case> cases{
        {true, "ILM", true}, {true, "OTP", false}, {true, "SDXC0", true}, {false, "ILM", false}, {false, "OTP", false}};
    for (const Case &c : cases) {
        CmdWriteMemoryWidget panel(c.support);
        auto *verify = child<QCheckBox>(panel, "VerifyCheckBox");
        // Before any choice is made, support alone decides, as the memory selected at the start is
        // not OTP.
        EXPECT_EQ(!verify->isHidden(), c.support) << "at construction";
        ASSERT_TRUE(choose(child<QComboBox>(panel, "MemoryIdComboBox"), c.memory));
        EXPECT_EQ(!verify->isHidden(), c.shown) << c.memory.toStdString() << " " << c.support;
    }
}

TEST_F(DataPanels, WriteMemoryAddressRowFollowsTheMemory)
{
    CmdWriteMemoryWidget panel(true);
    auto *address = child<QLineEdit>(panel, "AddressLineEdit");
    QLabel *label = nullptr;
    for (QLabel *l : panel.findChildren<QLabel *>()) {
        if (l->text() == "Address:")
            label = l;
    }
    ASSERT_NE(label, nullptr);
    struct Case {
        QString memory, label, placeholder, typed, kept;
    };
    // OTP takes decimal digits. For SDXC0 the "1" of "10" is refused and the "0" is kept, as it
    // can begin "0x". For ILM the "g" of "0x1g" is dropped.
    const QList<Case> cases{
        {"OTP", "Start Address:", "Decimal or hexadecimal number", "10", "10"},
        {"SDXC0", "Sector Index:", "Hexadecimal Format, example: 0xFFFF", "10", "0"},  // "1" refused
        {"ILM", "Address:", "Hexadecimal Format, example: 0xFFFF", "0x1g", "0x1"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(choose(child<QComboBox>(panel, "MemoryIdComboBox"), c.memory));
        EXPECT_EQ(label->text(), c.label);
        EXPECT_EQ(address->placeholderText(), c.placeholder);
        // Typing adds to what is there, so text left from the previous case would change which
        // keys the validator accepts.
        address->clear();
        QTest::keyClicks(address, c.typed);
        EXPECT_EQ(address->text(), c.kept) << c.memory.toStdString();
    }
    // A new validator leaves the text already there.
    ASSERT_TRUE(choose(child<QComboBox>(panel, "MemoryIdComboBox"), "OTP"));
    // "10" is valid for OTP but could not be typed for ILM. It stays after the switch because
    // setting a validator on a QLineEdit does not alter its text.
    address->setText("10");
    ASSERT_TRUE(choose(child<QComboBox>(panel, "MemoryIdComboBox"), "ILM"));
    EXPECT_EQ(address->text(), "10");
}

TEST_F(DataPanels, WriteMemoryRadiosEnableTheirFields)
{
    CmdWriteMemoryWidget panel(true);
    auto *word = child<QLineEdit>(panel, "WordLineEdit");
    auto *options = child<QWidget>(panel, "FileOptionsWidget");
    auto *file = child<FileSelectWidget>(panel, "FileSelectWidget");
    auto *folder = child<FileSelectWidget>(panel, "FolderSelectWidget");
    EXPECT_TRUE(child<QRadioButton>(panel, "WordRadioButton")->isChecked());
    EXPECT_TRUE(word->isEnabled());
    EXPECT_FALSE(options->isEnabled());

    child<QRadioButton>(panel, "FileRadioButton")->click();
    EXPECT_FALSE(word->isEnabled());
    EXPECT_TRUE(options->isEnabled());
    // Choosing the file method preselects neither file nor folder, which is how the "none" case
    // above can come about.
    EXPECT_FALSE(child<QRadioButton>(panel, "SingleFileRadioButton")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(panel, "FolderRadioButton")->isChecked());
    child<QRadioButton>(panel, "FolderRadioButton")->click();
    EXPECT_FALSE(file->isEnabled());
    EXPECT_TRUE(folder->isEnabled());
    child<QRadioButton>(panel, "SingleFileRadioButton")->click();
    EXPECT_TRUE(file->isEnabled());
    EXPECT_FALSE(folder->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(panel, "FolderRadioButton")->isChecked());

    // The file method is still selected here, so the word field is disabled, yet the slot fills
    // both its text and its tooltip.
    panel.slotSocEditUpdate("0x1,0x2");
    EXPECT_EQ(word->text(), "0x1,0x2");
    EXPECT_EQ(word->toolTip(), "0x1,0x2");
}

TEST_F(DataPanels, WriteMemoryFileAndFolderDialogs)
{
    // The answers are used up in order: the first goes to the file dialog, the second to the
    // folder dialog.
    kvntest::ScriptedDialogs dialogs({"/i/a.bin", "/i"});
    CmdWriteMemoryWidget panel(true);
    child<QRadioButton>(panel, "FileRadioButton")->click();
    child<QRadioButton>(panel, "SingleFileRadioButton")->click();
    child<FileSelectWidget>(panel, "FileSelectWidget")->findChild<QToolButton *>()->click();
    child<QRadioButton>(panel, "FolderRadioButton")->click();
    // If this click opened a dialog, it would take "/i" meant for the folder, and the file path
    // and the request count below would both be wrong.
    child<FileSelectWidget>(panel, "FileSelectWidget")->findChild<QToolButton *>()->click();  // disabled now
    child<FileSelectWidget>(panel, "FolderSelectWidget")->findChild<QToolButton *>()->click();
    EXPECT_EQ(child<FileSelectWidget>(panel, "FileSelectWidget")->text(), "/i/a.bin");
    EXPECT_EQ(child<FileSelectWidget>(panel, "FolderSelectWidget")->text(), "/i");
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests().at(0).kind, DialogSeam::EKind::OpenFile);
    EXPECT_EQ(dialogs.requests().at(0).filter, "Bin (*.bin)");
    EXPECT_EQ(dialogs.requests().at(1).kind, DialogSeam::EKind::Directory);
    EXPECT_EQ(dialogs.requests().at(1).title, "Select");
}

TEST_F(DataPanels, WriteMemoryStoredCommandsOpenOnTheirMethod)
{
    struct Case {
        bool support;
        Params stored;
        QString checkedRadio;
        bool verifyTicked;
        Params rewritten;
    };
    // Loading does not check the word array, so the nine digits open normally and fail when
    // written back. If a file and a folder are both stored, the folder wins and "imagePath" is
    // dropped on rewriting. Without support, a stored "verifyChecksum" neither ticks the box nor
    // survives, and address "100" becomes "0x00000064".
    const QList<Case> cases{
        {true, {{"address", "0x10"}, {"memoryId", "0x1"}, {"word", "0x123456789"}, {"verifyChecksum", "1"}},
         "WordRadioButton", true, {}},  // nine digits: refused when read back
        {true, {{"address", "0x10"}, {"memoryId", "0x1"}, {"imagePath", "/i/a.bin"}}, "SingleFileRadioButton", false,
         {{"address", "0x10"}, {"imagePath", "/i/a.bin"}, {"memoryId", "0x1"}}},
        {true, {{"address", "0x10"}, {"memoryId", "0x1"}, {"imagePath", "/i/a.bin"}, {"imageFolder", "/i"}},
         "FolderRadioButton", false, {{"address", "0x10"}, {"imageFolder", "/i"}, {"memoryId", "0x1"}}},
        {false, {{"address", "100"}, {"memoryId", "0x0"}, {"word", "0x1"}, {"verifyChecksum", "1"}}, "WordRadioButton",
         false, {{"address", "0x00000064"}, {"memoryId", "0x0"}, {"word", "0x1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.checkedRadio.toStdString());
        kvntest::ScriptedDialogs dialogs;
        CmdWriteMemoryWidget panel(c.support);
        panel.getParameters(DownloadCommand(CmdWriteMemory, c.stored));
        EXPECT_TRUE(child<QRadioButton>(panel, c.checkedRadio)->isChecked());
        EXPECT_EQ(child<QCheckBox>(panel, "VerifyCheckBox")->isChecked(), c.verifyTicked);
        // The path is loaded into its field even in the case where the folder method is the one
        // selected.
        if (c.stored.contains("imagePath")) {
            EXPECT_EQ(child<FileSelectWidget>(panel, "FileSelectWidget")->text(), "/i/a.bin");
        }
        DownloadCommand cmd(CmdWriteMemory, {});
        // An empty expected map stands for a refusal, here always because of the word array.
        EXPECT_EQ(panel.setParameters(cmd), !c.rewritten.isEmpty());
        EXPECT_EQ(cmd.params, c.rewritten);
        EXPECT_EQ(dialogs.texts(), c.rewritten.isEmpty() ? QStringList{kFormatError} : QStringList());
    }
}

// ---- verify-checksum ----

TEST_F(DataPanels, VerifyChecksumNeverOffersOtp)
{
    CmdVerifyChecksumWidget panel;
    // Leaving out OTP moves the SDXC entries up by one compared with the other panels, so an index
    // from one panel's list cannot be used in another's.
    EXPECT_EQ(itemTexts(child<QComboBox>(panel, "MemoryIdComboBox")),
              QStringList({"ILM", "DLM", "XPI0 NOR", "SDXC0", "SDXC1"}));
}

TEST_F(DataPanels, VerifyChecksumChecksInOrder)
{
    struct Case {
        QString address;
        bool file;
        QString data;
        QString error;
        Params written;
    };
    // Address, then the data of the chosen method: the first case has good data but no address and
    // reports the address. The array "0x1,0x2," fails on its last comma, and the decimal address
    // "16" is stored as "0x00000010".
    const QList<Case> cases{
        {"", false, "0x1", "Please input an address!", {}},
        {"0x0", false, "", "Please input hexadecimal array!", {}},
        {"0x0", false, "0x1,0x2,", kFormatError, {}},
        {"0x0", true, "", "Please select a file path!", {}},
        {"0x0", true, "/i/a.bin", "", {{"address", "0x0"}, {"imagePath", "/i/a.bin"}, {"memoryId", "0x0"}}},
        {"16", false, "0x1", "", {{"address", "0x00000010"}, {"memoryId", "0x0"}, {"word", "0x1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.address + "|" + c.data).toStdString());
        kvntest::ScriptedDialogs dialogs;
        CmdVerifyChecksumWidget panel;
        child<QLineEdit>(panel, "AddressLineEdit")->setText(c.address);
        // The radio is clicked before the data is entered, and the two checks that follow confirm
        // that exactly the field of the chosen method is enabled.
        child<QRadioButton>(panel, c.file ? "FileRadioButton" : "WordRadioButton")->click();
        EXPECT_EQ(child<QLineEdit>(panel, "WordLineEdit")->isEnabled(), !c.file);
        EXPECT_EQ(child<FileSelectWidget>(panel, "FileSelectWidget")->isEnabled(), c.file);
        if (c.file)
            child<FileSelectWidget>(panel, "FileSelectWidget")->setText(c.data);
        else
            child<QLineEdit>(panel, "WordLineEdit")->setText(c.data);
        DownloadCommand cmd(CmdVerifyChecksum, {});
        EXPECT_EQ(panel.setParameters(cmd), c.error.isEmpty());
        EXPECT_EQ(cmd.params, c.written);
        EXPECT_EQ(dialogs.texts(), c.error.isEmpty() ? QStringList() : QStringList{c.error});
    }
}

TEST_F(DataPanels, VerifyChecksumStoredFileOpensOnTheFileMethod)
{
    CmdVerifyChecksumWidget panel;
    // Nothing names the method in the stored command; the presence of "imagePath" is what selects
    // the file radio.
    panel.getParameters(DownloadCommand(CmdVerifyChecksum, {{"address", "0x4"}, {"memoryId", "0x10000"}, {"imagePath", "/i/b.bin"}}));
    EXPECT_TRUE(child<QRadioButton>(panel, "FileRadioButton")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(panel, "WordLineEdit")->isEnabled());
    EXPECT_EQ(child<QComboBox>(panel, "MemoryIdComboBox")->currentText(), "XPI0 NOR");
    DownloadCommand cmd(CmdVerifyChecksum, {});
    // Writing into a fresh command shows that loading and storing are a round trip: "0x4" is not
    // decimal, so it comes back unchanged, and no "word" key appears.
    ASSERT_TRUE(panel.setParameters(cmd));
    EXPECT_EQ(cmd.params, Params({{"address", "0x4"}, {"imagePath", "/i/b.bin"}, {"memoryId", "0x10000"}}));
}

}  // namespace
