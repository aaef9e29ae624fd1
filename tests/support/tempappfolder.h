#pragma once

#include "qtprinters.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvntest {

// Makes AppFolder::path() answer a fresh, private temporary folder while the
// object lives; the folder and everything in it is removed afterwards.
class TempAppFolder
{
public:
    TempAppFolder();
    ~TempAppFolder();
    TempAppFolder(const TempAppFolder &) = delete;
    TempAppFolder &operator=(const TempAppFolder &) = delete;

    QString path() const { return dir.path(); }
    // path() + "/" + relative
    QString filePath(const QString &relative) const { return dir.filePath(relative); }

private:
    QTemporaryDir dir;
};

// Fixture form: every test gets its own application folder in appFolder.
class TempAppFolderTest : public ::testing::Test
{
protected:
    TempAppFolder appFolder;
};

}  // namespace kvntest
