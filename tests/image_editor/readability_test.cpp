// The editor's texts read on its dark style: the builder's output on the
// output page, the buttons of its message boxes, the placeholders of every
// field (a hint colour, never that of typed text) and the file dialog's
// places and scroll bars.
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
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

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

// The file dialog at the size it opens with: its places ("Computer" and the
// home folder) show whole names, and the scroll bar under its columns keeps
// the dark ground of its vertical ones, not the platform's light one.
TEST_F(EditorReadability, FileDialogShowsWholePlacesOnDarkScrollBars)
{
    // Qt keeps the places' width a dialog was left with in the user's
    // settings; the dialog is measured as it first opens.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, appFolder.path());
    const auto settingsBack = qScopeGuard([] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    });
    QFileDialog dialog(nullptr, QStringLiteral("Select Bin File"), appFolder.path(), QStringLiteral("File(*.bin)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QApplication::processEvents();
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    ASSERT_TRUE(places);
    ASSERT_GT(places->model()->rowCount(), 0);
    // The widest place as the list's own items ask room for it: icon, gaps
    // and name.
    EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
    QScrollBar *bar = nullptr;
    for (QScrollBar *candidate : dialog.findChildren<QScrollBar *>()) {
        if (candidate->orientation() == Qt::Horizontal && candidate->isVisible())
            bar = candidate;
    }
    ASSERT_TRUE(bar);
    const kvntest::AreaColours colours = kvntest::paintedColours(&dialog, bar);
    // Track and handle, whichever of them covers more of the bar.
    const QSet<QRgb> painted{colours.background.rgb(), colours.ink.rgb()};
    EXPECT_EQ(painted, (QSet<QRgb>{qRgb(0x2A, 0x2A, 0x2A), qRgb(0x60, 0x62, 0x66)})) << describe(colours);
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
