#include "appfolder.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(AppFolder, IsTheExecutablesFolderUnlessATestFolderIsSet)
{
    EXPECT_EQ(AppFolder::path(), QCoreApplication::applicationDirPath());
    {
        kvntest::TempAppFolder folder;
        EXPECT_EQ(AppFolder::path(), folder.path());
        EXPECT_NE(AppFolder::path(), QCoreApplication::applicationDirPath());
    }
    EXPECT_EQ(AppFolder::path(), QCoreApplication::applicationDirPath());
}

// The setting file singleton follows the application folder, so one test
// program's tests each write into their own folder and start from defaults,
// whatever ran before them in the process.
TEST(AppFolder, SettingFileInstanceFollowsTheFolder)
{
    SettingConfig *first = nullptr;
    {
        kvntest::TempAppFolder folder;
        first = SettingConfig::instance();
        EXPECT_EQ(first->applicationFolder, folder.path());
        first->model.base.socType = QStringLiteral("KVN8A00");
        EXPECT_TRUE(first->save());
        EXPECT_EQ(SettingConfig::instance(), first);
    }
    kvntest::TempAppFolder folder;
    SettingConfig *second = SettingConfig::instance();
    EXPECT_EQ(second->applicationFolder, folder.path());
    EXPECT_EQ(second->path, folder.filePath(SettingConfig::xml_name));
    EXPECT_TRUE(second->model.base.socType.isEmpty());
    EXPECT_TRUE(second->save());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(SettingConfig::xml_name)));
    // What an ending worker of the earlier test still holds stays usable.
    EXPECT_EQ(first->model.base.socType, QStringLiteral("KVN8A00"));
}

}  // namespace
