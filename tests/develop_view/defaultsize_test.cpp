// The develop window at the size it opens with (1280 x 720): the texts that
// were cut there fit, in English and in Chinese, and the log shows enough
// lines to follow a run.
#include "appconfiginfo.h"
#include "apptranslation.h"
#include "centralwidget.h"
#include "commoninfo.h"
#include "devicedock.h"
#include "devicedockwidget.h"
#include "fieldstyle.h"
#include "hexviewwidget.h"
#include "imageprogrammetab.h"
#include "logdock.h"
#include "mainwindow.h"
#include "memoryviewtab.h"
#include "otpwordsdlg.h"
#include "plaintextbrowser.h"
#include "qtprinters.h"
#include "readability.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "testfiles.h"
#include "tiptabwidget.h"
#include "windowtexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace DevelopViews;

namespace {

const QString kPort = QStringLiteral("/dev/pts/12");

class DefaultSize : public kvntest::TempAppFolderTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        kvntest::writeFile(appFolder.filePath("config.ini"),
                           QByteArray("[Base]\nLanguage=") + QByteArray::number(GetParam()) + "\n");
        AppConfigInfo::instance().init();
        CommonInfo::instance()->init();  // the SoC database as start-up loads it
        SettingConfig::instance()->model = SettingsModel();
        SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
        window = std::make_unique<MainWindow>();
        // A simulated device's terminal, as KVN_EXTRA_SERIAL_PORTS names it.
        DeviceDockWidget *dock = window->deviceDock()->content();
        dock->setPortLister([]() { return QStringList{kPort}; });
        dock->findChild<QComboBox *>("SltDeviceCbb")->setCurrentIndex(1);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
        ASSERT_EQ(window->size(), QSize(1280, 720));
    }

    void TearDown() override
    {
        window.reset();
        kvntest::removeTranslators();
    }

    void showTab(QWidget *tab)
    {
        window->centralView()->tabWidget()->setCurrentWidget(tab);
        QApplication::processEvents();
    }

    std::unique_ptr<MainWindow> window;
};

// Room for the text in a line edit, less its frame and the style sheet's padding.
int textRoom(const QLineEdit *edit)
{
    return edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right() - 8;
}

}  // namespace

TEST_P(DefaultSize, LogShowsSeveralLines)
{
    auto *log = window->logDock()->findChild<PlainTextBrowser *>();
    ASSERT_TRUE(log);
    const int lines = log->viewport()->height() / log->fontMetrics().lineSpacing();
    EXPECT_GE(lines, 5) << "the log shows " << lines << " lines";
}

TEST_P(DefaultSize, DeviceDockShowsThePortName)
{
    auto *ports = window->deviceDock()->findChild<QComboBox *>("UartPortCbb");
    ASSERT_TRUE(ports);
    ASSERT_EQ(ports->currentText(), kPort);
    EXPECT_GE(kvntest::comboTextRoom(ports), ports->fontMetrics().horizontalAdvance(kPort))
        << "field " << kvntest::comboTextRoom(ports);
}

TEST_P(DefaultSize, MemoryViewLengthHintAndHexColumnsFit)
{
    MemoryViewTab *memory = window->centralView()->memoryViewTab();
    showTab(memory);
    auto *length = memory->findChild<QLineEdit *>("LengthLineEdit");
    ASSERT_TRUE(length);
    EXPECT_GE(textRoom(length), length->fontMetrics().horizontalAdvance(length->placeholderText()))
        << length->placeholderText().toStdString();

    HexViewWidget *hex = memory->hexView();
    hex->setInitialInfo(QStringLiteral("0x80000000"), 4096);
    hex->appendData(QVector<unsigned char>(4096, 0x41), {});
    QApplication::processEvents();
    // All 32 columns in view: nothing to scroll sideways.
    EXPECT_EQ(hex->horizontalScrollBar()->maximum(), 0);
    int columns = 0;
    for (int c = 0; c < 32; ++c)
        columns += hex->columnWidth(c);
    EXPECT_LE(columns, hex->viewport()->width());
}

TEST_P(DefaultSize, ImageTabConfigurationLabelsFit)
{
    ImageProgrammeTab *image = window->centralView()->imageTab();
    image->reloadConfiguration();  // the SoC's flash configuration fields, as a connection loads them
    showTab(image);
    QStringList cut;
    int checked = 0;
    for (QLabel *label : image->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            continue;
        ++checked;
        if (label->contentsRect().width() < label->fontMetrics().horizontalAdvance(label->text()))
            cut << label->text();
    }
    EXPECT_GE(checked, 10);  // the configuration table's labels are among them
    EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join(QStringLiteral(" | ")).toStdString();
}

TEST_P(DefaultSize, PlaceholdersReadAsHintsNotAsTypedText)
{
    // The central widget's dark fields colour their text; the placeholders
    // keep the hint colour of their ground in every tab.
    window->centralView()->imageTab()->reloadConfiguration();
    QStringList faults;
    int checked = 0;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (edit->placeholderText().isEmpty())
            continue;
        edit->ensurePolished();
        ++checked;
        const QPalette palette = edit->palette();
        const QColor hint = palette.color(QPalette::Active, QPalette::PlaceholderText);
        if (hint != placeholderColour(palette.color(QPalette::Active, QPalette::Base))
            || hint == palette.color(QPalette::Active, QPalette::Text))
            faults << edit->objectName() + QStringLiteral(" \"") + edit->placeholderText() + QLatin1Char('"');
    }
    EXPECT_GE(checked, 5);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral(", ")).toStdString();
}

// The multi-line fields too: the OTP words dialog's word list, opened over
// the window, shows its example as a hint.
TEST_P(DefaultSize, MultiLineFieldHintsReadAsHints)
{
    OTPWordsDlg dialog;
    dialog.show();
    QApplication::processEvents();
    auto *words = dialog.findChild<QPlainTextEdit *>("wordsEdit");
    ASSERT_TRUE(words);
    const QPalette palette = words->palette();
    const QColor hint = palette.color(QPalette::Active, QPalette::PlaceholderText);
    EXPECT_EQ(hint, placeholderColour(palette.color(QPalette::Active, QPalette::Base)));
    EXPECT_NE(hint, palette.color(QPalette::Active, QPalette::Text));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DefaultSize,
                         ::testing::Values(AppTranslation::english, AppTranslation::chinese),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == AppTranslation::english ? "English" : "Chinese";
                         });
