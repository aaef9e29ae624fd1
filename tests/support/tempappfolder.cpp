#include "tempappfolder.h"

#include "appfolder.h"

namespace kvntest {

TempAppFolder::TempAppFolder()
{
    EXPECT_TRUE(dir.isValid()) << "cannot create a temporary application folder";
    AppFolder::setPathForTests(dir.path());
}

TempAppFolder::~TempAppFolder()
{
    AppFolder::setPathForTests(QString());
}

}  // namespace kvntest
