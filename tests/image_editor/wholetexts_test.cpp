// The DDR register dialogs show their texts whole, in English and in
// Chinese: the register drop-down holds every register name and address of
// every IP block of the SoC, not only the end of it.
#include "apptranslation.h"
#include "ddrwriteregmapwidget.h"
#include "editorcommoninfo.h"
#include "flash2ddrcommand.h"
#include "readability.h"
#include "stylesheet.h"
#include "windowtexts.h"

#include <QApplication>
#include <QComboBox>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

class EditorWholeTexts : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        AppTranslation::apply(new QTranslator(qApp), new QTranslator(qApp), GetParam());
        CommonInfo::instance()->init();
        CommonInfo::instance()->setCurrentSocName(QStringLiteral("KVN8A00"));
        // The editor's application style sheet, as its main window sets it.
        qApp->setStyleSheet(StyleSheet::read(QStringLiteral(":/qss/mainwindow.qss")));
    }
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        kvntest::removeTranslators();
    }
};

}  // namespace

TEST_P(EditorWholeTexts, RegisterValueDialogShowsEveryRegisterWhole)
{
    DDRWriteRegValueAddDlg dialog(Flash2DDRCommand(), 0);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(kvntest::cutTexts(&dialog).join(QLatin1Char('\n')).toStdString(), "");

    auto *blocks = dialog.findChild<QComboBox *>("IPComboBox");
    auto *registers = dialog.findChild<QComboBox *>("RegisterComboBox");
    ASSERT_TRUE(blocks && registers);
    ASSERT_GT(blocks->count(), 1);
    for (int block = 0; block < blocks->count(); ++block) {
        blocks->setCurrentIndex(block);
        QApplication::processEvents();
        ASSERT_GT(registers->count(), 0) << blocks->currentText().toStdString();
        const int room = kvntest::comboTextRoom(registers);
        for (int row = 0; row < registers->count(); ++row) {
            const QString text = registers->itemText(row);
            EXPECT_GE(room, registers->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorWholeTexts,
                         ::testing::Values(AppTranslation::english, AppTranslation::chinese),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == AppTranslation::english ? "English" : "Chinese";
                         });
