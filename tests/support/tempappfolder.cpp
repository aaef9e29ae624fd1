/*
 * Keeps one list of temporary folders, each with the id of the process that registered it, so that
 * a process about to end removes only its own.
 */
#include "tempappfolder.h"

#include "appfolder.h"

#include <QDir>
#include <QList>
#include <QPair>

#include <unistd.h>

namespace kvntest {

namespace {

// The folders with the process that made each.
QList<QPair<pid_t, QString>> &registeredFolders()
{
    static QList<QPair<pid_t, QString>> folders;
    return folders;
}

}  // namespace

void removeIfThisProcessEndsEarly(const QString &folder)
{
    registeredFolders().append({::getpid(), folder});
}

void removeFoldersThisProcessMade()
{
    for (const auto &folder : registeredFolders()) {
        if (folder.first == ::getpid())
            QDir(folder.second).removeRecursively();
    }
}

TempAppFolder::TempAppFolder()
{
    EXPECT_TRUE(dir.isValid()) << "cannot create a temporary application folder";
    AppFolder::setPathForTests(dir.path());
    removeIfThisProcessEndsEarly(dir.path());
}

TempAppFolder::~TempAppFolder()
{
    // The override goes first: dir is a member, so its folder is removed only after this body has
    // run.
    AppFolder::setPathForTests(QString());
}

}  // namespace kvntest
