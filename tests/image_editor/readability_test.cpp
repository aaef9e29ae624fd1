// The editor's texts read on its dark style: the builder's output on the
// output page, the buttons of its message boxes, and the placeholders of
// every field (a hint colour, never that of typed text).
#include "appinfo.h"
#include "controllerdock.h"
#include "editorcommoninfo.h"
#include "editorconstants.h"
#include "editorflashconfigdlg.h"
#include "fieldstyle.h"
#include "imgcmdadddlg.h"
#include "imgoutputwidget.h"
#include "mainwindow.h"
#include "qtprinters.h"
#include "readability.h"
#include "signkeyconfigdlg.h"
#include "stylesheet.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

using kvntest::describe;
using kvntest::kReadable;

class EditorReadability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CommonInfo::instance()->init();
        CommonInfo::instance()->setCurrentSocName(QStringLiteral("KVN8A00"));
        AppInfo::instance()->setBootParams(BootParameters());
        AppInfo::instance()->setImageType(SerialBootImage);
        // The editor's application style sheet, as its main window sets it.
        qApp->setStyleSheet(StyleSheet::read(QStringLiteral(":/qss/mainwindow.qss")));
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    kvntest::TempAppFolder appFolder;
};

// Every field with a placeholder shows it in a hint colour, the pages' own
// or the shared one of its ground, which is not the colour of typed text.
QStringList placeholderFaults(QWidget *top)
{
    QStringList faults;
    for (QLineEdit *edit : top->findChildren<QLineEdit *>()) {
        if (edit->placeholderText().isEmpty())
            continue;
        const QPalette palette = edit->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
            const QColor hint = palette.color(group, QPalette::PlaceholderText);
            if ((hint != page_placeholder_color && hint != placeholderColour(palette.color(group, QPalette::Base)))
                || hint == palette.color(group, QPalette::Text))
                faults << edit->objectName() + QStringLiteral(" \"") + edit->placeholderText() + QLatin1Char('"');
        }
    }
    return faults;
}

}  // namespace

TEST_F(EditorReadability, BuilderOutputReadsOnTheOutputPage)
{
    ImgOutputWidget page;
    page.resize(700, 400);
    page.slotAddLogs(QStringLiteral("File /tmp/out/image.bin create success!"));
    auto *log = page.findChild<QPlainTextEdit *>("OutputLogBrowser");
    ASSERT_TRUE(log);
    const kvntest::AreaColours colours = kvntest::paintedColours(&page, log->viewport());
    EXPECT_GE(colours.contrast, kReadable) << describe(colours);
}

TEST_F(EditorReadability, MessageBoxButtonsRead)
{
    for (QMessageBox::StandardButtons buttons : {QMessageBox::StandardButtons(QMessageBox::Ok),
                                                 QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)}) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Warn"), QStringLiteral("Do you want to go on?"),
                        buttons);
        for (QAbstractButton *button : box.buttons()) {
            const kvntest::AreaColours colours = kvntest::paintedColours(&box, button, 3);
            EXPECT_GE(colours.contrast, kReadable) << button->text().toStdString() << ": " << describe(colours);
        }
        const kvntest::AreaColours text = kvntest::paintedColours(&box, box.findChild<QWidget *>("qt_msgbox_label"));
        EXPECT_GE(text.contrast, kReadable);
    }
}

TEST_F(EditorReadability, EveryPlaceholderHasAHintColour)
{
    // The command dialog of a commands container, on each editor.
    ImgCmdAddDlg dialog(CmdContainerCommand(), -1);
    auto *commands = dialog.findChild<QComboBox *>("CommandComboBox");
    ASSERT_TRUE(commands);
    for (int i = 0; i < commands->count(); ++i) {
        commands->setCurrentIndex(i);
        dialog.show();
        QApplication::processEvents();
        const QStringList faults = placeholderFaults(&dialog);
        EXPECT_TRUE(faults.isEmpty()) << commands->currentText().toStdString() << ": "
                                      << faults.join(QStringLiteral(", ")).toStdString();
    }

    // Every page of the main window, and the dialogs the pages open.
    MainWindow window;
    window.show();
    window.loadData();
    QApplication::processEvents();
    EXPECT_TRUE(placeholderFaults(&window).isEmpty()) << placeholderFaults(&window).join(", ").toStdString();
    SignKeyConfigDlg keys;
    keys.show();
    QApplication::processEvents();
    EXPECT_TRUE(placeholderFaults(&keys).isEmpty()) << placeholderFaults(&keys).join(", ").toStdString();
}
