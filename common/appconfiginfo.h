#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <memory>

class QSettings;

// The values the global settings dialog edits, handed to
// AppConfigInfo::setAppConfigInfo. The dialog fills it from the singleton and
// overwrites the fields it edits.
struct IniBaseInfo {
    int language = 0;
    int fwLoadType = 0;
    bool fwLoadUseCustomBaudRate = false;
    int cmdTimeout = -1;  // milliseconds; -1 = default time-out
    bool autoAddPort = false;
    bool enableAllSoCs = false;
    bool downloadAllStateDevices = false;
    bool onlyOTP = false;
    bool otpSupportExcel = false;
    QSet<uint> otpSecretWords;
};

// The tool-wide options kept in "config.ini" in the application folder.
// Loaded once at start-up by init(); used from the GUI thread, except that the
// command runner reads the firmware and time-out fields from worker threads
// (they only change while the modal settings dialog is confirmed).
class AppConfigInfo
{
public:
    // Firmware choice for loading the boot-loader firmware (Base/FwLoadType).
    enum EFwLoadType { FwLoadByLifeCycle = 0, FwLoadUnsigned = 1, FwLoadSigned = 2 };

    // Largest config.ini read, far above any real one.
    static constexpr qint64 kMaxFileBytes = 1 << 20;

    static AppConfigInfo &instance();

    // Binds to <application folder>/config.ini and reads every key. Missing
    // file or keys give the defaults. Calling it again rereads from scratch.
    // A config.ini that is no regular file (checked through InputFile, links
    // followed) or is larger than kMaxFileBytes is not read: the defaults
    // hold, with a warning. It is never written either (each write checks
    // again), until a regular file or none is there.
    void init();

    int getLanguage() const { return language; }
    void setLanguage(int value);
    bool isAutoAddPort() const { return autoAddPort; }
    // Stores the value and writes config.ini; false when the file was not
    // written (the value holds in memory for this run).
    bool setAutoAddPort(bool value);
    bool isEnableAllSoCs() const { return enableAllSoCs; }
    bool isDownloadAllStateDevices() const { return downloadAllStateDevices; }
    bool isOTPSupportExcel() const { return otpSupportExcel; }
    QSet<uint> getOTPSecretWords() const { return otpSecretWords; }
    bool isOTPWordSecret(uint wordIndex) const { return otpSecretWords.contains(wordIndex); }
    // AES-128 key of the offline programming box's OTP export file
    // (Base/VexoProgAesKey, Latin-1). Any other length than 16 bytes cannot
    // be used; the callers refuse it.
    QByteArray getVexoProgAesKey() const { return vexoProgAesKey; }
    // Whether an SoC entry marked internal in the SoC database may be offered.
    bool isSocCanbeShow(const QString &socName) const;

    // Current values as the record the settings dialog edits.
    IniBaseInfo getAppConfigInfo() const;
    // Takes every field of the record, writes the [Base] keys the dialog owns
    // and saves. OnlyOTP, OTPExcel and OTPSecretWords stay in memory only.
    // Returns whether config.ini was written (false also before init()).
    bool setAppConfigInfo(const IniBaseInfo &info);

    // Adds the word indices of an OTPSecretWords text ("8,12-15") to words.
    static void parseOTPSecretWords(const QString &text, QSet<uint> &words);

    // Build constants, compiled into each program (see kvn_set_build_mode).
    static bool isDevelopMode();
    static bool isOTPOnly();

    ~AppConfigInfo();
    AppConfigInfo(const AppConfigInfo &) = delete;
    AppConfigInfo &operator=(const AppConfigInfo &) = delete;

    // Read directly by the command runner and the device run controller.
    int fwLoadType = FwLoadByLifeCycle;
    bool fwLoadUseCustomBaudRate = false;
    int cmdTimeout = 0;  // milliseconds; used only when > 0

private:
    AppConfigInfo();
    void resetToDefaults();
    // Ready to set values: after init(), config.ini writable now (missing or
    // a regular file; a warning when not), and a settings object that has
    // not failed.
    bool beginWrite();
    // Writes the values set since beginWrite(); false when the file could not
    // be written (the values stay in force in memory for this run).
    bool save();

    QString configPath;  // set by init()
    std::unique_ptr<QSettings> settings;
    bool lastSaveFailed = false;
    int language = 0;
    bool autoAddPort = false;
    bool enableAllSoCs = false;
    bool downloadAllStateDevices = false;
    bool onlyOTP = false;
    bool otpSupportExcel = false;
    QSet<uint> otpSecretWords;
    QByteArray vexoProgAesKey;
    QMap<QString, bool> socVisibility;
};
