#pragma once

// One application folder for the whole test program: every test shares it
// and starts from an empty folder and an empty configuration.

#include "appconfiginfo.h"
#include "commoninfo.h"
#include "qtprinters.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace prodtest {

inline kvntest::TempAppFolder &sharedAppFolder()
{
    static kvntest::TempAppFolder folder;
    return folder;
}

class ProductionViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir dir(folder.path());
        for (const QFileInfo &entry : dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) {
            if (entry.isDir())
                QDir(entry.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(entry.absoluteFilePath());
        }
        AppConfigInfo::instance().init();
        SettingConfig::instance()->model.reset();
        // The SoC database, read once per process as start-up does.
        if (CommonInfo::instance()->socInfoList.isEmpty())
            CommonInfo::instance()->init();
        ASSERT_EQ(SettingConfig::instance()->applicationFolder, folder.path());
    }

    // A file of size bytes under the application folder; returns its path.
    QString writeFile(const QString &relative, const QByteArray &bytes)
    {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    kvntest::TempAppFolder &folder = sharedAppFolder();
};

inline DownloadCommand writeMemory(const QMap<QString, QString> &params)
{
    QMap<QString, QString> all = params;
    all.insert(DownloadParamKey::memoryId, QStringLiteral("0x9"));
    all.insert(DownloadParamKey::address, QStringLiteral("0x0"));
    return DownloadCommand(CmdWriteMemory, all);
}

}  // namespace prodtest
