#include "appfolder.h"
#include "tempappfolder.h"

#include <QCoreApplication>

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

}  // namespace
