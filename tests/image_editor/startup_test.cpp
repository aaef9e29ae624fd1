// Start-up steps: the command line, the translation and the choice of the
// SoC (command line or dialog).
#include "appinfo.h"
#include "editorcommoninfo.h"
#include "readability.h"
#include "scripteddialogs.h"
#include "socselectdlg.h"
#include "startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <functional>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Checks each start-up step on its own: parse() feeds an argument list to the real option set, and
// readStartupOptions turns the parsed result into the values the editor starts with. The SoC tests
// call chooseStartupSoc, which either takes a name or blocks in a modal dialog. A dialog test must
// therefore queue its clicks with whenDialogShows before that call. The chosen SoC lives in the
// CommonInfo singleton, which the StartupSoc fixture resets before each test.
bool parse(QCommandLineParser &parser, const QStringList &arguments)
{
    addStartupOptions(parser);
    // QCommandLineParser skips the first element as the program name, so without the dummy name
    // the first real argument would be lost. parse() reports errors by returning false, whereas
    // process() would end the test program.
    return parser.parse(QStringList{QStringLiteral("kvn_image_helper")} + arguments);
}

// Runs action on the SoC dialog once it is shown modally.
void whenDialogShows(std::function<void(SocSelectDlg *)> action)
{
    // A zero timer fires on the next pass of an event loop, which here is the dialog's own modal
    // loop. The assertion leaves only this lambda, so the calling test carries on after a failure.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<SocSelectDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

class StartupSoc : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The singleton outlives each test. Without clearing the name, a SoC accepted by one test
        // would still be current in the next and break the checks that a refusal leaves it empty.
        CommonInfo::instance()->init();
        CommonInfo::instance()->setCurrentSocName(QString());
    }
};

}  // namespace

TEST(StartupOptions, ValuesAndDefaults)
{
    // Unrecognised values fall back instead of failing: any type but the exact word user_data
    // gives FlashImage, and any language but the exact EN gives english == false.
    const struct {
        QStringList arguments;
        const char *soc;
        EImageType type;
        const char *path;
        bool mfg;
        bool english;
    } rows[] = {
        {{}, "", FlashImage, "", false, false},
        {{"--type", "user_data"}, "", UserDataImage, "", false, false},
        {{"--type", "boot_image"}, "", FlashImage, "", false, false},
        {{"--type", "USER_DATA"}, "", FlashImage, "", false, false},  // exact word only
        {{"--type", "anything"}, "", FlashImage, "", false, false},
        {{"--language", "EN"}, "", FlashImage, "", false, true},
        {{"--language", "en"}, "", FlashImage, "", false, false},
        {{"--language", "CN"}, "", FlashImage, "", false, false},
        {{"--language=French"}, "", FlashImage, "", false, false},
        {{"--soc", "KVN8A00", "--path", "/tmp/a b.bin", "--mfg_tool"}, "KVN8A00", FlashImage, "/tmp/a b.bin", true,
         false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        // A new parser for each row, because parse() adds the options every time and a parser
        // accepts an option name only once.
        QCommandLineParser parser;
        ASSERT_TRUE(parse(parser, row.arguments));
        const StartupOptions options = readStartupOptions(parser);
        EXPECT_EQ(options.boot.socName, QLatin1String(row.soc));
        EXPECT_EQ(options.boot.imageType, row.type);
        EXPECT_EQ(options.boot.imagePath, QLatin1String(row.path));
        EXPECT_EQ(options.boot.launchedByMfgTool, row.mfg);
        EXPECT_EQ(options.english, row.english);
    }
}

TEST(StartupOptions, UnknownOptionsAndMissingValuesAreRefused)
{
    // "--soc" is known but lacks its value. "--help" and "--version" fail just like "--bogus",
    // with an error text.
    for (const QStringList &arguments :
         {QStringList{"--bogus"}, QStringList{"--soc"}, QStringList{"--help"}, QStringList{"--version"}}) {
        QCommandLineParser parser;
        EXPECT_FALSE(parse(parser, arguments)) << arguments.join(' ').toStdString();
        EXPECT_FALSE(parser.errorText().isEmpty());
    }
}

TEST(StartupOptions, ChineseUnlessEnglishIsAskedWithQtsOwnTexts)
{
    QTranslator translator;
    QTranslator qtTranslator;
    installTranslation(translator, qtTranslator, false);
    EXPECT_EQ(QCoreApplication::translate("ImageEditor::SocSelectDlg", "Cancel"), QString::fromUtf8("取消"));
    // The standard buttons of the editor's message boxes.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warn"), QStringLiteral("text"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8("是(&Y)"));

    // Switching with the same two translators must undo the Chinese texts. translate() returns the
    // source text when no installed translator knows it, so plain English here shows that both
    // catalogues are out of use.
    installTranslation(translator, qtTranslator, true);
    EXPECT_EQ(QCoreApplication::translate("ImageEditor::SocSelectDlg", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    QCoreApplication::removeTranslator(&translator);
}

TEST_F(StartupSoc, NamedSocMustMatchExactly)
{
    // Collects the message boxes, so each refusal can be checked by its title and text.
    kvntest::ScriptedDialogs dialogs;
    EXPECT_FALSE(chooseStartupSoc(QStringLiteral("kvn8a00")));
    EXPECT_FALSE(chooseStartupSoc(QStringLiteral("OnlyOTP")));  // never offered
    EXPECT_EQ(dialogs.titles(), QStringList({"Error", "Error"}));
    EXPECT_EQ(dialogs.texts(), QStringList({"Can not find the SoC: kvn8a00", "Can not find the SoC: OnlyOTP"}));
    EXPECT_EQ(CommonInfo::instance()->getCurrentSocName(), QString());

    EXPECT_TRUE(chooseStartupSoc(QStringLiteral("KVN8A00")));
    EXPECT_EQ(CommonInfo::instance()->getCurrentSocName(), "KVN8A00");
    // Still the two boxes from the refusals: accepting a valid name shows none.
    EXPECT_EQ(dialogs.requests().size(), 2);
}

TEST_F(StartupSoc, DialogListsTheSocsAndOkMakesTheShownOneCurrent)
{
    whenDialogShows([](SocSelectDlg *dialog) {
        auto *combo = dialog->findChild<QComboBox *>();
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), CommonInfo::instance()->socNameList().size());
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(dialog->windowTitle(), "SoC Select Dialog");
        combo->setCurrentText(QStringLiteral("KVN3B00"));
        dialog->findChild<QToolButton *>(QStringLiteral("OkButton"))->click();
    });
    // An empty name is what leads to the dialog. The call returns only after the queued action has
    // clicked OK.
    EXPECT_TRUE(chooseStartupSoc(QString()));
    EXPECT_EQ(CommonInfo::instance()->getCurrentSocName(), "KVN3B00");
}

// Whichever SoC is chosen, the list shows its whole name.
TEST_F(StartupSoc, DialogShowsEverySocNameWhole)
{
    SocSelectDlg dialog(nullptr);
    dialog.show();
    // Lets the pending layout and style work finish; widths measured before it would not be those
    // the user sees.
    QApplication::processEvents();
    auto *combo = dialog.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        EXPECT_GE(kvntest::comboTextRoom(combo), combo->fontMetrics().horizontalAdvance(combo->currentText()))
            << combo->currentText().toStdString();
    }
}

TEST_F(StartupSoc, CancelWarnsAndEndsTheEditor)
{
    kvntest::ScriptedDialogs dialogs;
    whenDialogShows([](SocSelectDlg *dialog) { dialog->findChild<QToolButton *>(QStringLiteral("CancelButton"))->click(); });
    EXPECT_FALSE(chooseStartupSoc(QString()));
    EXPECT_EQ(dialogs.titles(), QStringList({"Warning"}));
    EXPECT_EQ(dialogs.texts(), QStringList({"KVN Image Helper will not be run because you didn't select SoC!"}));
    EXPECT_EQ(CommonInfo::instance()->getCurrentSocName(), QString());

    // Closing the window rejects without the warning.
    whenDialogShows([](SocSelectDlg *dialog) { dialog->close(); });
    // The same collector spans both halves, so a count still at 1 proves that closing the window
    // added no box.
    EXPECT_FALSE(chooseStartupSoc(QString()));
    EXPECT_EQ(dialogs.requests().size(), 1);
}
