#pragma once

// The SoC database of the programming tools (resource ":/config/common.xml")
// and the answer to "which SoC is selected", resolved through the custom SoC
// entries of the setting file.

#include "socrecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;
class SettingConfig;

class CommonInfo
{
public:
    // Name of the memory-view entry that is a SoC's OTP memory.
    static const QString MEMORYVIEW_OTP_KEY_NAME;

    // The process-wide instance, bound to SettingConfig::instance().
    static CommonInfo *instance();

    // An instance bound to the given setting file (tests, tools); the
    // process-wide one uses SettingConfig::instance().
    explicit CommonInfo(SettingConfig *settings);
    CommonInfo(const CommonInfo &) = delete;
    CommonInfo &operator=(const CommonInfo &) = delete;

    // Start-up: reads the setting file, the exclude list and the database.
    void init();

    // Reads the exclude list resource unless config.ini enables all SoCs.
    void parseExcludeSocList();
    // Takes the exclude list from text: names separated by ",", blanks
    // around names ignored, the text ends at the first NUL byte.
    void parseExcludeSocList(const QByteArray &text);

    // Reads the database resource into socInfoList (replacing what it held).
    void parseCommonInfo();
    // Reads a database document from a device (already open or openable for
    // reading) into socInfoList, replacing what it held; false (the list
    // unchanged) when it cannot be opened or parsed.
    bool parseCommonInfo(QIODevice &source);

    // Name of the selected SoC (custom names kept); empty when unknown.
    QString currentSocType() const;
    // Name of the standard entry behind the selected SoC; empty when unknown.
    QString currentStandardSocType() const;
    // The record of the selected SoC, a custom SoC's vid and pid applied; the
    // empty record (matching no device) when nothing is selected.
    CommonSocInfo currentSocInfo() const;

    // True for the eMMC memory whose targets are sector indices (0x30000).
    static bool isMemoryIdeMMC(const QString &memoryId);

    // Filled once by init(); read-only afterwards, so any thread may read.
    QList<CommonSocInfo> socInfoList;
    CommonSocInfo emptySocInfo;
    QStringList excludeSocList;

private:
    SettingConfig *settings() const;
    const CommonSocInfo *findSoc(const QString &name) const;

    SettingConfig *settingConfig;
};
