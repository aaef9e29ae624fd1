/*
 * Runs an OTP tab with no device attached. SetUp gives the tab a fresh settings model, and lambdas
 * on its signals record what it emits: log lines in logs, linked command lists with their uuid in
 * linked, the uuids of ended links in ended and plain command lists in runs. Tests press the tab's
 * slots, play the device's answers back through other slots and then look at these lists.
 */
#pragma once

// An OTP tab for the KVN7A00/KVN7B00 SoC (128 fuse words, words 12 to 15
// SECRET) in a private application folder, with its log lines, its command
// lists and the dialog seam answered by the test.

#include "appconfiginfo.h"
#include "commoninfo.h"
#include "otptab.h"
#include "scripteddialogs.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace otptest {

struct LinkedRun
{
    QString uuid;
    QList<DownloadCommand> list;
};

class OtpTabTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        kvntest::writeFile(appFolder.filePath("config.ini"), configIni());
        AppConfigInfo::instance().init();
        CommonInfo::instance()->parseExcludeSocList(QByteArray());
        CommonInfo::instance()->parseCommonInfo();
        SettingConfig::instance()->model = SettingsModel();
        SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
        tab = std::make_unique<DevelopViews::OTPTab>();
        // The signals are connected before reloadConfiguration runs, so lines logged there are
        // recorded too. An entry is the level's number, a blank and the text.
        QObject::connect(tab.get(), &DevelopViews::OTPTab::signalAddLogs, tab.get(),
                         [this](QString text, LogLevel level) { logs << QStringLiteral("%1 %2").arg(level).arg(text); });
        QObject::connect(tab.get(), &DevelopViews::OTPTab::signalLinkedCommandsRun, tab.get(),
                         [this](QString uuid, QList<DownloadCommand> list, bool, bool, bool) {
                             linked.append({uuid, list});
                         });
        QObject::connect(tab.get(), &DevelopViews::OTPTab::signalLinkedCommandsEndSend, tab.get(),
                         [this](QString uuid, QMap<QString, QString>) { ended << uuid; });
        QObject::connect(tab.get(), &DevelopViews::OTPTab::signalCommondsRun, tab.get(),
                         [this](QList<DownloadCommand> list) { runs << list; });
        tab->reloadConfiguration();
    }

    // The lists below are declared after tab and would be destroyed before it; resetting here lets
    // them outlive the tab whose signals write to them.
    void TearDown() override { tab.reset(); }

    // Virtual so that a derived fixture can start from another config.ini.
    virtual QByteArray configIni() const { return "[Base]\nLanguage=1\n"; }

    bool hasLog(LogLevel level, const QString &text) const
    {
        // Compares whole entries, so text has to be the complete line, trailing blanks included.
        return logs.contains(QStringLiteral("%1 %2").arg(level).arg(text));
    }

    std::unique_ptr<DevelopViews::OTPTab> tab;
    QStringList logs;
    QList<LinkedRun> linked;
    QStringList ended;
    QList<QList<DownloadCommand>> runs;
};

// Lays out four words as 16 bytes, lowest byte first, as a read answer carries them: 0x12345678
// becomes 78 56 34 12.
inline QVector<uint8_t> block(uint32_t w0, uint32_t w1 = 0, uint32_t w2 = 0, uint32_t w3 = 0)
{
    QVector<uint8_t> out;
    for (uint32_t w : {w0, w1, w2, w3})
        for (int b = 0; b < 4; ++b)
            out.append(uint8_t(w >> (8 * b)));
    return out;
}

inline QVector<OTPWordModel> fixedWords(std::initializer_list<uint32_t> values)
{
    QVector<OTPWordModel> out;
    for (uint32_t v : values) {
        OTPWordModel w;
        w.value = v;
        out.append(w);
    }
    return out;
}

}  // namespace otptest
