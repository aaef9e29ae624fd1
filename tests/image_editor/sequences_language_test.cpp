// The commands container and DDR sequence pages, and the record dialogs,
// follow a language change.
#include "appinfo.h"
#include "cmdcontainercommand.h"
#include "ddrregaddwidget.h"
#include "ddrwriteregmapwidget.h"
#include "editorcommoninfo.h"
#include "imgcmdadddlg.h"
#include "imgcmdcontainerwidget.h"
#include "imgflash2ddrwidget.h"
#include "listtitlebar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Both pages exist before the translator is installed, so Chinese text on them shows that living
// widgets retranslate themselves, not merely that they can be built in Chinese. Removing the
// translator then checks the way back to the English source texts.
TEST(SequencesLanguage, PagesAndMessagesFollowTheLanguage)
{
    CommonInfo::instance()->init();
    // CommonInfo and AppInfo are single shared instances, so the test sets the SoC and the image
    // type itself before it builds the pages and does not depend on what an earlier test left in
    // them.
    CommonInfo::instance()->setCurrentSocName("KVN8A00");
    AppInfo::instance()->setImageType(FlashImage);
    ImgCmdContainerWidget container;
    ImgFlash2ddrWidget ddr;
    // The list titles on a page (the DDR page's chooser holds the map editor's list too).
    auto titles = [](QWidget *page) {
        QStringList texts;
        // findChildren searches the whole subtree, which is why the DDR page yields two titles.
        // The expected lists below depend on the order in which it finds the labels.
        for (QLabel *label : page->findChildren<QLabel *>("CmdContainerTitleLbl"))
            texts << label->text();
        return texts;
    };
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(":/language/chinese"));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents();  // the language change is posted
    EXPECT_EQ(container.title(), QString::fromUtf8("设置要烧写的命令序列。"));
    EXPECT_EQ(titles(&container), QStringList{QString::fromUtf8("命令容器列表")});
    EXPECT_EQ(container.findChild<QToolButton *>("CmdContainerDeleteButton")->text(), QString::fromUtf8("批量删除"));
    EXPECT_EQ(ddr.title(), QString::fromUtf8("是否在 DDR 中运行 Flash 镜像？"));
    EXPECT_EQ(titles(&ddr), (QStringList{QString::fromUtf8("寄存器地址与值列表"), QString::fromUtf8("DDR 配置序列")}));
    // No page holds this message: it is made at the call, for three words against a limit of 2, so
    // it has to be asked for while the translator is still installed.
    EXPECT_EQ(*ContainerCmdText::wordsFault("0x1,0x2,0x3", 2), QString::fromUtf8("共有 3 个数据字，但一条命令最多容纳 2 个！"));
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    EXPECT_EQ(titles(&container), QStringList{"Commands Container List"});
    EXPECT_EQ(ddr.title(), QString("Do you want to execute flash image in DDR?"));
}

// The three record dialogs share their Cancel and Ok row: it reads in the
// language of the moment and follows a change.
TEST(SequencesLanguage, RecordDialogButtonsFollowTheLanguage)
{
    CommonInfo::instance()->init();
    CommonInfo::instance()->setCurrentSocName("KVN8A00");
    AppInfo::instance()->setImageType(FlashImage);
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(":/language/chinese"));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents();
    ImgCmdAddDlg command(CmdContainerCommand(), -1);
    ImgDDRRegAddDlg ddrCommand(Flash2DDRCommand(), -1);
    DDRWriteRegValueAddDlg pair(Flash2DDRCommand(), -1);
    const QList<QDialog *> dialogs{&command, &ddrCommand, &pair};
    // A failed ASSERT leaves just this lambda, so the remaining dialogs of that round are skipped
    // while the test goes on. The accessible name is compared as well because it is a separate
    // property that a retranslation can leave behind.
    auto expectButtons = [&dialogs](const QString &cancel, const QString &ok) {
        for (QDialog *dialog : dialogs) {
            auto *cancelButton = dialog->findChild<QToolButton *>("CancelButton");
            auto *okButton = dialog->findChild<QToolButton *>("OkButton");
            ASSERT_NE(cancelButton, nullptr) << dialog->objectName().toStdString();
            ASSERT_NE(okButton, nullptr) << dialog->objectName().toStdString();
            EXPECT_EQ(cancelButton->text(), cancel) << dialog->objectName().toStdString();
            EXPECT_EQ(cancelButton->accessibleName(), cancel) << dialog->objectName().toStdString();
            EXPECT_EQ(okButton->text(), ok) << dialog->objectName().toStdString();
            EXPECT_EQ(okButton->accessibleName(), ok) << dialog->objectName().toStdString();
        }
    };
    expectButtons(QString::fromUtf8("取消"), QString::fromUtf8("确定"));
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    expectButtons("Cancel", "Ok");
}

}  // namespace
