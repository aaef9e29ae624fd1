#pragma once

#include "qtprinters.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvntest {

// A test's temporary folder that must go also when the process that made it
// ends without its destructors: a death-test child run in the "threadsafe"
// style runs its test again from the start, fixture and all, and then ends
// at once (kvntest::endChildProcess), which would leave every folder of that
// fixture behind in /tmp at every run.
void removeIfThisProcessEndsEarly(const QString &folder);
// Removes the folders registered by this very process; a forked child leaves
// its parent's alone. Called by a child just before it ends.
void removeFoldersThisProcessMade();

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
