// Commands-container commands: the text checks that keep the builder from
// misreading a field, the "command_seq" form, each editor's getParameters on
// the KVN8A00 memories, and the command dialog.
#include "appinfo.h"
#include "cmdcontainercommand.h"
#include "containercmdwidgets.h"
#include "editorcommoninfo.h"
#include "imgcmdadddlg.h"
#include "scripteddialogs.h"
#include "sequence_test_support.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

using namespace ImageEditor;
using kvntest::child;

namespace {

// Checks how a container command comes out of typed text, from the bare text rules and the JSON
// form through the single editors to the dialog that hosts them and emits the result. The editor
// tests share a fixture that sets the process-wide SoC and image type, and their tables go through
// runCases, which makes a new editor for each row and expects either parameters or one error box.
// The limit cases come from words(n), which joins n words counting up from zero, so words(3) is
// "0x0,0x1,0x2".
QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("0x%1").arg(i, 0, 16);
    return list.join(',');
}

// The bare check and the editors are both held to this exact text, so a change of wording has to
// be made here too.
const QString kFormatText = QStringLiteral(
    "The hexadecimal array format is error! Please input multiple four-byte hexadecimal format starting with "
    "'0x', separated by commas");

TEST(ContainerCmdText, NumberText)
{
    // An expected nullopt means that the text is refused.
    struct Case {
        const char *text;
        std::optional<QString> expected;
    };
    // Decimal is rewritten with eight digits, while hexadecimal keeps its letter case and leading
    // zeros. The limit is on the value and not on the length: "0x00000000ff" has ten digits and
    // passes, "0x100000000" has nine and is refused. A sign, a leading blank or a capital X is
    // refused as well.
    const Case cases[] = {
        {"010", QStringLiteral("0x0000000a")},        // decimal, never octal
        {"4096", QStringLiteral("0x00001000")},
        {"4294967295", QStringLiteral("0xffffffff")},
        {"4294967296", std::nullopt},                 // over 32 bits
        {"0x1000", QStringLiteral("0x1000")},         // kept as typed
        {"0xFFFFFFFF", QStringLiteral("0xFFFFFFFF")},
        {"0x00000000ff", QStringLiteral("0x00000000ff")},
        {"0x100000000", std::nullopt},
        {"FF", std::nullopt},                         // hex letters without "0x"
        {"0x", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {" 12", std::nullopt},
        {"0X10", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContainerCmdText::numberText(QLatin1String(c.text)), c.expected);
    }
}

TEST(ContainerCmdText, WordsFault)
{
    // The table below tests one word on either side of these limits. If a limit changes, the
    // counts 64/65 and 128/129 have to move with it.
    EXPECT_EQ(ContainerCmdText::maxConfigureMemoryWords(), 64);
    EXPECT_EQ(ContainerCmdText::maxWriteMemoryWords(), 128);
    struct Case {
        QString words;
        int max;
        bool refused;
    };
    // Each part between commas needs "0x" and at least one digit, so a leading, doubled or
    // trailing comma fails through the empty part it creates. Nine digits are too many for one
    // word.
    const Case cases[] = {
        {"0x1", 64, false},
        {"0x1,0xFFFFFFFF", 64, false},
        {"0x1,", 64, true},
        {"0x", 64, true},
        {"0x1,,0x2", 64, true},
        {",0x1", 64, true},
        {"0x123456789", 64, true},
        {"1,2", 64, true},
        {words(64), 64, false},
        {words(65), 64, true},
        {words(128), 128, false},
        {words(129), 128, true},
    };
    for (const Case &c : cases) {
        // The text is cut to 40 characters because the limit rows are hundreds of characters long.
        SCOPED_TRACE(c.words.left(40).toStdString());
        EXPECT_EQ(ContainerCmdText::wordsFault(c.words, c.max).has_value(), c.refused);
    }
    // A form fault gives the general text, while a count fault names both the count found and the
    // limit.
    EXPECT_EQ(*ContainerCmdText::wordsFault("0x1,", 64), kFormatText);
    EXPECT_EQ(*ContainerCmdText::wordsFault(words(65), 64),
              "There are 65 data words, but one command holds at most 64!");
}

TEST(ContainerCmdJson, TypesAndSequenceForm)
{
    // Types 0 and 5 lie just outside the known range and give an empty text. They are left out of
    // the way back, since an empty text names no type.
    const struct {
        int type;
        const char *text;
    } types[] = {{0, ""}, {1, "configure-memory"}, {2, "erase-region"}, {3, "write-memory"}, {4, "reset"}, {5, ""}};
    for (const auto &t : types) {
        EXPECT_EQ(convertCmdType2Str(t.type), QLatin1String(t.text));
        if (t.type >= 1 && t.type <= 4) {
            EXPECT_EQ(convertStr2CmdType(QLatin1String(t.text)), t.type);
        }
    }
    // The match is case-sensitive: "Reset" is the label in the dialog, while the descriptor has
    // "reset".
    EXPECT_EQ(convertStr2CmdType("Reset"), ContainerCmdNone);

    CmdContainerCommand write{"id", ContainerCmdWriteMemory,
                              {{"memory_id", "0x10000"}, {"start_addr", "0x1000"}, {"data_words", "0x1,0x2"}}};
    // The parameters are in a QMap, so the description lists them by key and not in the order they
    // were given: data_words, memory_id, start_addr.
    EXPECT_EQ(containerCmdDesc(write), "data_words: 0x1,0x2;memory_id: 0x10000;start_addr: 0x1000;");
    // The words are one comma-separated text in the command but an array in the descriptor. The
    // other parameters stay single strings.
    EXPECT_EQ(QJsonDocument(containerCmdToJson(write)).toJson(QJsonDocument::Compact),
              R"({"command":"write-memory","data_words":["0x1","0x2"],"memory_id":"0x10000","start_addr":"0x1000"})");
    // A trailing comma, as a configure text restored from elsewhere, gives one more, empty, word.
    CmdContainerCommand trailing{"id", ContainerCmdConfigureMemory, {{"data_words", "0x1,0x2,"}}};
    EXPECT_EQ(containerCmdToJson(trailing)["data_words"].toArray().size(), 3);

    // Elements 0, 2 and 4 load. Element 1 has an unknown command and element 3 has none, so both
    // are reported as skipped.
    const QJsonArray sequence = QJsonDocument::fromJson(R"([
        {"command": "reset", "extra": "2"},
        {"command": "format-disk", "memory_id": "0x1"},
        {"command": "erase-region", "memory_id": 65536, "start_addr": "0x0", "size": "0x100", "other": "x"},
        {"memory_id": "0x1"},
        {"command": "write-memory", "data_words": ["0x1", "0x2"], "file_path": "a.bin"}])")
                                    .array();
    QStringList skipped;
    const QList<CmdContainerCommand> loaded = containerCmdsFromJson(sequence, &skipped);
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(loaded[0].type, ContainerCmdReset);
    EXPECT_EQ(loaded[0].params, (QMap<QString, QString>{{"extra", "2"}}));
    // A JSON number is taken as decimal text, so 65536 becomes "65536" and not "0x10000".
    EXPECT_EQ(loaded[1].params.value("memory_id"), "65536");
    // A key that is not a command parameter is dropped on loading, so it would not be written back
    // either.
    EXPECT_FALSE(loaded[1].params.contains("other"));
    // The array is joined with commas, the reverse of writing. An element with both words and a
    // file keeps both here; choosing between them is left to the editor.
    EXPECT_EQ(loaded[2].params.value("data_words"), "0x1,0x2");
    EXPECT_EQ(loaded[2].params.value("file_path"), "a.bin");
    // The descriptor carries no identifiers, so each loaded command needs a new one that differs
    // from the others. The list uses it to tell an edit from an insert.
    EXPECT_NE(loaded[0].id, loaded[1].id);
    EXPECT_FALSE(loaded[0].id.isEmpty());
    // The number in brackets is the position in the array as read, counted before anything was
    // skipped.
    EXPECT_EQ(skipped, (QStringList{R"([1] {"command":"format-disk","memory_id":"0x1"})", R"([3] {"memory_id":"0x1"})"}));
}

// Sets the SoC and the image type that the editors and the dialog read from process-wide objects.
// Tests may change both: the image type is set again before each test, and TearDown also restores
// the SoC because one test selects a name that does not exist.
class ContainerEditors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CommonInfo::instance()->init();
        CommonInfo::instance()->setCurrentSocName("KVN8A00");
        AppInfo::instance()->setImageType(FlashImage);
    }
    void TearDown() override { CommonInfo::instance()->setCurrentSocName("KVN8A00"); }
};

// One editor case: fields typed, then getParameters.
struct EditorCase {
    const char *name;
    QMap<QString, QString> fields;  // objectName -> text ("memory" chooses a memory by name)
    bool file = false;              // write memory: the file radio button
    bool accepted;
    QMap<QString, QString> params;  // written when accepted
    QString message;                // shown when refused
};

// The fields are filled in key order, and capitals sort before small letters, so "memory" comes
// after "AddressLineEdit". An address such as "4096" is therefore typed while the first memory is
// still chosen, and is judged by the memory chosen when getParameters runs. Calling setText
// bypasses the validator, so texts a user could not type get in as well.
void typeInto(QWidget *editor, const EditorCase &c)
{
    for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
        if (it.key() == "memory") {
            auto *combo = editor->findChild<QComboBox *>("MemoryIdComboBox");
            combo->setCurrentIndex(combo->findText(it.value()));
        } else if (it.key() == "WriteFileSelect") {
            // The file field is a composite widget, so the text goes into the line edit found
            // inside it.
            editor->findChild<QWidget *>("WriteFileSelect")->findChild<QLineEdit *>()->setText(it.value());
        } else {
            child<QLineEdit>(editor, it.key().toLatin1())->setText(it.value());
        }
    }
    if (c.file)
        child<QRadioButton>(editor, "FileRadioButton")->click();
}

// Runs each row on an editor of its own, so no text or memory choice carries over from the row
// before.
void runCases(const std::function<ICmdWidget *()> &make, const std::vector<EditorCase> &cases)
{
    for (const EditorCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ICmdWidget> editor(make());
        typeInto(editor.get(), c);
        // This has to exist before getParameters is called, because a refusal opens a message box
        // that would otherwise wait for a user.
        kvntest::ScriptedDialogs dialogs;
        CmdContainerCommand cmd;
        EXPECT_EQ(editor->getParameters(cmd), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(cmd.params, c.params);
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        } else {
            // A refused editor must leave the command untouched, so that a half-filled one can
            // never be stored.
            EXPECT_TRUE(cmd.params.isEmpty());
            EXPECT_EQ(dialogs.texts(), QStringList{c.message});
            EXPECT_EQ(dialogs.titles(), QStringList{"Error"});
        }
    }
}

TEST_F(ContainerEditors, ConfigureMemory)
{
    // No row chooses a memory, so the expected 0x10000 is the one the editor starts with.
    const QMap<QString, QString> nor{{"memory_id", "0x10000"}};
    auto with = [&](const QString &w) {
        QMap<QString, QString> p = nor;
        p.insert("data_words", w);
        return p;
    };
    // An empty field has a message of its own, while a text that is present but malformed gets the
    // format text. The count is judged last here: 65 well-formed words give the count message.
    runCases([] { return new CmdConfigMemoryWidget; },
             {
                 {"two_words", {{"DataWordsEdit", "0xfcf90002,0x7"}}, false, true, with("0xfcf90002,0x7"), {}},
                 {"64_words", {{"DataWordsEdit", words(64)}}, false, true, with(words(64)), {}},
                 {"empty", {}, false, false, {}, "Please input the data word!"},
                 {"trailing_comma", {{"DataWordsEdit", "0x1,"}}, false, false, {}, kFormatText},
                 {"bare_0x", {{"DataWordsEdit", "0x"}}, false, false, {}, kFormatText},
                 {"empty_part", {{"DataWordsEdit", "0x1,,0x2"}}, false, false, {}, kFormatText},
                 {"65_words", {{"DataWordsEdit", words(65)}}, false, false, {},
                  "There are 65 data words, but one command holds at most 64!"},
             });
}

TEST_F(ContainerEditors, EraseRegion)
{
    auto params = [](const QString &address, const QString &size) {
        return QMap<QString, QString>{{"memory_id", "0x10000"}, {"start_addr", address}, {"size", size}};
    };
    // The length may be decimal or hexadecimal, and the message says so. The message for the
    // address below offers hexadecimal alone.
    const QString lengthFault = QStringLiteral("The length \"%1\" is not a 32-bit number: give decimal digits, or "
                                               "\"0x\" and up to eight hexadecimal digits.");
    // "010" is ten and is stored as "0x0000000a". "FF" is refused instead of being read as
    // hexadecimal, since without "0x" its base would be a guess.
    runCases([] { return new CmdEraseRegionWidget; },
             {
                 {"hex", {{"AddressLineEdit", "0x80000000"}, {"LengthLineEdit", "0x1000"}}, false, true,
                  params("0x80000000", "0x1000"), {}},
                 {"decimal_010_is_ten", {{"AddressLineEdit", "0x0"}, {"LengthLineEdit", "010"}}, false, true,
                  params("0x0", "0x0000000a"), {}},
                 {"hex_letters_without_0x", {{"AddressLineEdit", "0x0"}, {"LengthLineEdit", "FF"}}, false, false, {},
                  lengthFault.arg("FF")},
                 {"over_32_bits", {{"AddressLineEdit", "0x0"}, {"LengthLineEdit", "0x100000000"}}, false, false, {},
                  lengthFault.arg("0x100000000")},
                 {"bare_0x_address", {{"AddressLineEdit", "0x"}, {"LengthLineEdit", "1"}}, false, false, {},
                  "The address \"0x\" is not a 32-bit number: give \"0x\" and up to eight hexadecimal digits."},
                 {"no_length", {{"AddressLineEdit", "0x0"}}, false, false, {},
                  "Please input an address and a length!"},
             });
}

TEST_F(ContainerEditors, WriteMemory)
{
    auto data = [](const QString &memory, const QString &address, const QString &w) {
        return QMap<QString, QString>{{"memory_id", memory}, {"start_addr", address}, {"data_words", w}};
    };
    // An OTP address may be decimal, unlike an address in the first memory, so its refusal has a
    // different text.
    const QString otpFault = QStringLiteral("The address \"%1\" is not a 32-bit number: give decimal digits, or "
                                            "\"0x\" and hexadecimal digits.");
    // The rows without "memory" use the first memory, 0x10000. For OTP, "4096" is stored as
    // "0x00001000". When the file button is on, the typed words are left out of the result, so a
    // command holds words or a file but not both.
    runCases(
        [] { return new CmdWriteMemoryWidget; },
        {
            {"words", {{"AddressLineEdit", "0x80001000"}, {"DataWordsEdit", "0x1,0x2"}}, false, true,
             data("0x10000", "0x80001000", "0x1,0x2"), {}},
            {"128_words", {{"AddressLineEdit", "0x0"}, {"DataWordsEdit", words(128)}}, false, true,
             data("0x10000", "0x0", words(128)), {}},
            {"129_words", {{"AddressLineEdit", "0x0"}, {"DataWordsEdit", words(129)}}, false, false, {},
             "There are 129 data words, but one command holds at most 128!"},
            {"trailing_comma", {{"AddressLineEdit", "0x0"}, {"DataWordsEdit", "0x1,0x2,"}}, false, false, {},
             kFormatText},
            {"otp_decimal", {{"memory", "OTP"}, {"AddressLineEdit", "4096"}, {"DataWordsEdit", "0x5"}}, false, true,
             data("0x20000", "0x00001000", "0x5"), {}},
            {"otp_decimal_010", {{"memory", "OTP"}, {"AddressLineEdit", "010"}, {"DataWordsEdit", "0x5"}}, false,
             true, data("0x20000", "0x0000000a", "0x5"), {}},
            {"otp_FF", {{"memory", "OTP"}, {"AddressLineEdit", "FF"}, {"DataWordsEdit", "0x5"}}, false, false, {},
             otpFault.arg("FF")},
            {"otp_over_32_bits", {{"memory", "OTP"}, {"AddressLineEdit", "0x100000000"}, {"DataWordsEdit", "0x5"}},
             false, false, {}, otpFault.arg("0x100000000")},
            {"file_and_words_store_the_file",
             {{"AddressLineEdit", "0x0"}, {"DataWordsEdit", "0x1"}, {"WriteFileSelect", "/tmp/a.bin"}}, true, true,
             {{"memory_id", "0x10000"}, {"start_addr", "0x0"}, {"file_path", "/tmp/a.bin"}}, {}},
            {"file_without_path", {{"AddressLineEdit", "0x0"}}, true, false, {}, "Please input the file path!"},
            {"no_address", {{"DataWordsEdit", "0x1"}}, false, false, {}, "Please input the address!"},
            {"no_words", {{"AddressLineEdit", "0x0"}}, false, false, {}, "Please input the hexadecimal array!"},
        });
}

TEST_F(ContainerEditors, ResetAndRestoredFields)
{
    CmdResetWidget reset;
    CmdContainerCommand cmd;
    ASSERT_TRUE(reset.getParameters(cmd));
    // An untouched reset editor is already valid and gives "0", the first reset type.
    EXPECT_EQ(cmd.params, (QMap<QString, QString>{{"extra", "0"}}));
    reset.setParameters({"id", ContainerCmdReset, {{"extra", "2"}}});
    CmdContainerCommand cold;
    ASSERT_TRUE(reset.getParameters(cold));
    EXPECT_EQ(cold.params.value("extra"), "2");
    EXPECT_EQ(child<QComboBox>(&reset, "ResetTypeComboBox")->currentText(), "Cold reset");

    // Restored texts bypass the validators and are checked all the same.
    CmdWriteMemoryWidget write;
    // A "file_path" among the parameters switches the editor to file mode and disables the word
    // field. The memory is restored too, which makes the decimal "16" acceptable as an OTP
    // address; it comes back as "0x00000010".
    write.setParameters({"id", ContainerCmdWriteMemory,
                         {{"memory_id", "0x20000"}, {"start_addr", "16"}, {"file_path", "/x/data.bin"}}});
    EXPECT_TRUE(child<QRadioButton>(&write, "FileRadioButton")->isChecked());
    EXPECT_FALSE(child<QWidget>(&write, "DataFieldWidget")->isEnabled());
    CmdContainerCommand restored;
    ASSERT_TRUE(write.getParameters(restored));
    EXPECT_EQ(restored.params, (QMap<QString, QString>{{"memory_id", "0x20000"},
                                                        {"start_addr", "0x00000010"},
                                                        {"file_path", "/x/data.bin"}}));
}

TEST_F(ContainerEditors, WriteMemoryOtpRelabelsAddressRow)
{
    CmdWriteMemoryWidget write;
    auto *combo = child<QComboBox>(&write, "MemoryIdComboBox");
    // KVN8A00 marks "XPI0 NOR" and "OTP" for the container.
    ASSERT_EQ(combo->count(), 2);
    auto *address = child<QLineEdit>(&write, "AddressLineEdit");
    EXPECT_EQ(address->placeholderText(), "Hexadecimal Format, example: 0xFFFF");
    // This text must survive both changes of memory below: the row changes its hint and its
    // validator, not what was typed.
    address->setText("0x12");
    combo->setCurrentIndex(combo->findText("OTP"));
    EXPECT_EQ(address->placeholderText(), "Decimal or hexadecimal number");
    // QValidator::validate takes the text and the cursor position by reference, so both have to be
    // variables.
    int pos = 0;
    QString typed = "123";
    EXPECT_EQ(address->validator()->validate(typed, pos), QValidator::Acceptable);
    combo->setCurrentIndex(combo->findText("XPI0 NOR"));
    // "123" lacks the "0x" that the first memory needs. Whether the validator calls it unfinished
    // or invalid is left open. The validator is fetched again each time because a change of memory
    // may replace it.
    EXPECT_NE(address->validator()->validate(typed, pos), QValidator::Acceptable);
    EXPECT_EQ(address->text(), "0x12");
}

TEST_F(ContainerEditors, NoMemoryIsRefusedNeverWrittenEmpty)
{
    // An unknown SoC leaves the memory lists empty.
    CommonInfo::instance()->setCurrentSocName("no such SoC");
    kvntest::ScriptedDialogs dialogs;
    CmdConfigMemoryWidget configure;
    configure.setParameters({"id", ContainerCmdConfigureMemory, {{"data_words", "0x1"}}});
    CmdContainerCommand cmd;
    EXPECT_FALSE(configure.getParameters(cmd));
    CmdEraseRegionWidget erase;
    erase.setParameters({"id", ContainerCmdEraseRegion, {{"start_addr", "0x0"}, {"size", "0x10"}}});
    EXPECT_FALSE(erase.getParameters(cmd));
    CmdWriteMemoryWidget write;
    // This editor has no address and no words either, yet the message is about the memory, so the
    // memory is checked first.
    EXPECT_FALSE(write.getParameters(cmd));
    EXPECT_TRUE(cmd.params.isEmpty());
    const QString noMemory = "Please choose a memory! The SoC offers none for this command.";
    EXPECT_EQ(dialogs.texts(), (QStringList{noMemory, noMemory, noMemory}));
}

// The command dialog ------------------------------------------------------

QStringList comboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Returns the editor whose content is not hidden, or null when all are hidden, and fails the test
// if there is more than one. It asks isHidden because these dialogs are never shown: isVisible
// would be false for each editor.
QWidget *visibleEditor(ImgCmdAddDlg &dialog)
{
    QWidget *shown = nullptr;
    for (ICmdWidget *editor : dialog.findChildren<ICmdWidget *>()) {
        if (!editor->contentWidget->isHidden()) {
            EXPECT_EQ(shown, nullptr) << "two editors shown";
            shown = editor;
        }
    }
    return shown;
}

TEST_F(ContainerEditors, DialogOffersResetOnlyInFlashImages)
{
    // The image type is set before the dialog is constructed, so each dialog gets the command list
    // of its own type.
    AppInfo::instance()->setImageType(SerialBootImage);
    ImgCmdAddDlg ram(CmdContainerCommand(), -1);
    EXPECT_EQ(comboTexts(child<QComboBox>(&ram, "CommandComboBox")),
              (QStringList{"Configure Memory", "Erase Region", "Write Memory"}));
    ASSERT_NE(visibleEditor(ram), nullptr);
    // The first command is preselected, and its editor is the one shown from the start.
    EXPECT_EQ(visibleEditor(ram)->objectName(), "ContainerConfigMemoryWidget");

    AppInfo::instance()->setImageType(FlashImage);
    ImgCmdAddDlg flash(CmdContainerCommand(), -1);
    auto *combo = child<QComboBox>(&flash, "CommandComboBox");
    EXPECT_EQ(comboTexts(combo), (QStringList{"Configure Memory", "Erase Region", "Write Memory", "Reset"}));
    combo->setCurrentIndex(2);
    EXPECT_EQ(visibleEditor(flash)->objectName(), "ContainerWriteMemoryWidget");
    EXPECT_TRUE(child<QRadioButton>(&flash, "DataRadioButton")->isChecked());
    EXPECT_FALSE(child<QWidget>(&flash, "WriteFileSelect")->isEnabled());
    EXPECT_EQ(flash.windowTitle(), "Command Dialog");
}

TEST_F(ContainerEditors, DialogOkEmitsFreshOrKeptIdentifier)
{
    // The second argument is the row the command is meant for. The dialog hands it back unchanged
    // as the first argument of the signal.
    ImgCmdAddDlg fresh(CmdContainerCommand(), 3);
    QSignalSpy spy(&fresh, &ImgCmdAddDlg::signalCmdUpdated);
    child<QComboBox>(&fresh, "CommandComboBox")->setCurrentIndex(3);  // Reset
    child<QToolButton>(&fresh, "OkButton")->click();
    // The dialog was never run modally, so it can be confirmed a second time. The command passed
    // in has no identifier, so each OK makes a new one.
    child<QToolButton>(&fresh, "OkButton")->click();
    ASSERT_EQ(spy.count(), 2);
    const auto first = spy.at(0).at(1).value<CmdContainerCommand>();
    const auto second = spy.at(1).at(1).value<CmdContainerCommand>();
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    EXPECT_EQ(first.type, ContainerCmdReset);
    EXPECT_NE(first.id, second.id);

    // Editing keeps the identifier; the command is built anew from the chosen
    // editor, so parameters of the old type never travel with it.
    const CmdContainerCommand erase{"keep-me", ContainerCmdEraseRegion,
                                    {{"memory_id", "0x10000"}, {"start_addr", "0x0"}, {"size", "0x10"}}};
    ImgCmdAddDlg edit(erase, 0);
    QSignalSpy editSpy(&edit, &ImgCmdAddDlg::signalCmdUpdated);
    auto *combo = child<QComboBox>(&edit, "CommandComboBox");
    EXPECT_EQ(combo->currentText(), "Erase Region");
    // The type changes from erase to reset. The result must hold just "extra", with nothing left
    // of the address or the size.
    combo->setCurrentIndex(3);
    child<QToolButton>(&edit, "OkButton")->click();
    ASSERT_EQ(editSpy.count(), 1);
    const auto edited = editSpy.at(0).at(1).value<CmdContainerCommand>();
    EXPECT_EQ(edited.id, "keep-me");
    EXPECT_EQ(edited.type, ContainerCmdReset);
    EXPECT_EQ(edited.params, (QMap<QString, QString>{{"extra", "0"}}));
}

TEST_F(ContainerEditors, DialogRefusalsAndCancelEmitNothing)
{
    kvntest::ScriptedDialogs dialogs;
    ImgCmdAddDlg dialog(CmdContainerCommand(), -1);
    QSignalSpy spy(&dialog, &ImgCmdAddDlg::signalCmdUpdated);
    child<QToolButton>(&dialog, "OkButton")->click();  // configure memory without words
    EXPECT_EQ(dialogs.texts(), QStringList{"Please input the data word!"});
    child<QToolButton>(&dialog, "CancelButton")->click();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // A reset edited in a RAM image: no type chosen, every editor hidden, OK does nothing.
    AppInfo::instance()->setImageType(SerialBootImage);
    // Reset is not offered for this image type, so the combo box finds no entry for the command's
    // type and stays at -1.
    ImgCmdAddDlg reset({"r", ContainerCmdReset, {{"extra", "1"}}}, 0);
    QSignalSpy resetSpy(&reset, &ImgCmdAddDlg::signalCmdUpdated);
    EXPECT_EQ(child<QComboBox>(&reset, "CommandComboBox")->currentIndex(), -1);
    EXPECT_EQ(visibleEditor(reset), nullptr);
    child<QToolButton>(&reset, "OkButton")->click();
    EXPECT_EQ(resetSpy.count(), 0);
    // The single text is the earlier refusal, so OK without a chosen type shows no message either.
    EXPECT_EQ(dialogs.texts().size(), 1);
}

}  // namespace
