#include "appconfiginfo.h"

#include "otplimits.h"

#include "appfolder.h"
#include "inputfile.h"

#include <QBitArray>
#include <QDebug>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <climits>

namespace {

const char kConfigFileName[] = "/config.ini";
const char kBaseGroup[] = "Base";
const char kSocGroup[] = "SoC";
const char kOnlyOTPSocName[] = "OnlyOTP";

const char kLanguage[] = "Language";
const char kFwLoadType[] = "FwLoadType";
const char kFwLoadUseCustomBaudRate[] = "FwLoadUseCustomBaudRate";
const char kCmdTimeout[] = "CmdTimeout";
const char kAutoAddPort[] = "AutoAddPort";
const char kEnableAllSoCs[] = "EnableAllSoCs";
const char kDownloadAllStateDevices[] = "DownloadAllStateDevices";
const char kOnlyOTP[] = "OnlyOTP";
const char kOTPExcel[] = "OTPExcel";
const char kOTPSecretWords[] = "OTPSecretWords";
const char kVexoProgAesKey[] = "VexoProgAesKey";
// The offline programming box decrypts its OTP files with this key unless the
// site configured another one.
const char kDefaultVexoProgAesKey[] = "TaLoReNuVe#8315!";

bool readFlag(const QSettings &settings, const char *key)
{
    return settings.value(QLatin1String(key)).toInt() == 1;
}

// Decimal digits only: unlike the toolkit's conversion, blanks and signs make
// the item "not a number".
uint readStrictDecimal(const QString &text)
{
    if (text.isEmpty())
        return 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? value : 0;
}

// The settings object reads and writes the file by its name: a FIFO there
// would block the reader (the start of the program, a setting's save) and
// the write would replace it. Only a missing file or a regular file of a
// sensible size is read or written; anything else is left as it is, with a
// warning that names it and what follows.
bool isUsableConfigFile(const QString &path, const QString &consequence)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QString reason;
    if (!InputFile::isRegularFile(path))
        reason = InputFile::notRegularText(path);
    else if (info.size() > AppConfigInfo::kMaxFileBytes)
        reason = InputFile::tooLargeText(path, info.size(), AppConfigInfo::kMaxFileBytes);
    else
        return true;
    qWarning().noquote() << reason;
    qWarning().noquote() << consequence;
    return false;
}

}  // namespace

AppConfigInfo &AppConfigInfo::instance()
{
    static AppConfigInfo info;
    return info;
}

AppConfigInfo::AppConfigInfo()
{
    resetToDefaults();
}
AppConfigInfo::~AppConfigInfo() = default;

void AppConfigInfo::resetToDefaults()
{
    language = 0;
    fwLoadType = FwLoadByLifeCycle;
    fwLoadUseCustomBaudRate = false;
    cmdTimeout = 0;
    autoAddPort = false;
    enableAllSoCs = false;
    downloadAllStateDevices = false;
    onlyOTP = false;
    otpSupportExcel = false;
    otpSecretWords.clear();
    vexoProgAesKey = QByteArray(kDefaultVexoProgAesKey);
    socVisibility.clear();
}

void AppConfigInfo::init()
{
    resetToDefaults();
    lastSaveFailed = false;
    settings.reset();
    configPath = AppFolder::path() + QLatin1String(kConfigFileName);
    if (!isUsableConfigFile(configPath, QStringLiteral("config.ini is not read: the defaults are used")))
        return;
    settings = std::make_unique<QSettings>(configPath, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");

    settings->beginGroup(QLatin1String(kBaseGroup));
    language = settings->value(QLatin1String(kLanguage)).toInt();
    fwLoadType = settings->value(QLatin1String(kFwLoadType)).toInt();
    fwLoadUseCustomBaudRate = readFlag(*settings, kFwLoadUseCustomBaudRate);
    // Unsigned on purpose: the settings dialog stores -1 for "default", which
    // must read back as 0 (no custom time-out).
    bool timeoutOk = false;
    const uint timeout = settings->value(QLatin1String(kCmdTimeout)).toString().toUInt(&timeoutOk);
    cmdTimeout = timeoutOk && timeout <= static_cast<uint>(INT_MAX) ? static_cast<int>(timeout) : 0;
    autoAddPort = readFlag(*settings, kAutoAddPort);
    enableAllSoCs = readFlag(*settings, kEnableAllSoCs);
    downloadAllStateDevices = readFlag(*settings, kDownloadAllStateDevices);
    onlyOTP = readFlag(*settings, kOnlyOTP);
    otpSupportExcel = readFlag(*settings, kOTPExcel);
    parseOTPSecretWords(settings->value(QLatin1String(kOTPSecretWords)).toString(), otpSecretWords);
    if (settings->contains(QLatin1String(kVexoProgAesKey)))
        vexoProgAesKey = settings->value(QLatin1String(kVexoProgAesKey)).toString().toLatin1();
    settings->endGroup();

    settings->beginGroup(QLatin1String(kSocGroup));
    const QStringList socNames = settings->childKeys();
    for (const QString &name : socNames)
        socVisibility.insert(name, settings->value(name, QStringLiteral("0")).toInt() == 1);
    settings->endGroup();

    // Whatever could be read is kept, the rest are defaults; the file itself is
    // left as it is until a setting is changed.
    if (settings->status() != QSettings::NoError)
        qWarning().noquote() << QStringLiteral("config.ini cannot be read as a whole (%1), defaults are used where "
                                               "it cannot be read")
                                    .arg(settings->status() == QSettings::FormatError ? QStringLiteral("format error")
                                                                                       : QStringLiteral("access error"));
}

bool AppConfigInfo::save()
{
    settings->sync();
    lastSaveFailed = settings->status() != QSettings::NoError;
    return !lastSaveFailed;
}

bool AppConfigInfo::beginWrite()
{
    // Checked before a value is set: a value left pending would be written
    // when the settings object goes.
    if (configPath.isEmpty()
        || !isUsableConfigFile(configPath,
                               QStringLiteral("config.ini is not written: the setting holds for this run only")))
        return false;
    // A settings object keeps its first error for good, so after a failed
    // save the next write starts from a fresh one: once the file can be
    // written again, that save succeeds and says so. One that was never made
    // (config.ini was no file that could be read) is made now that it is.
    if (!settings || lastSaveFailed) {
        settings = std::make_unique<QSettings>(configPath, QSettings::IniFormat);
        settings->setIniCodec("UTF-8");
        lastSaveFailed = false;
    }
    return true;
}

void AppConfigInfo::setLanguage(int value)
{
    language = value;
    if (!beginWrite())
        return;
    settings->setValue(QStringLiteral("Base/Language"), value);
    save();
}

bool AppConfigInfo::setAutoAddPort(bool value)
{
    autoAddPort = value;
    if (!beginWrite())
        return false;
    settings->setValue(QStringLiteral("Base/AutoAddPort"), value ? 1 : 0);
    return save();
}

bool AppConfigInfo::isSocCanbeShow(const QString &socName) const
{
    if (socName == QLatin1String(kOnlyOTPSocName))
        return false;
    return socVisibility.value(socName, false);
}

IniBaseInfo AppConfigInfo::getAppConfigInfo() const
{
    IniBaseInfo info;
    info.language = language;
    info.fwLoadType = fwLoadType;
    info.fwLoadUseCustomBaudRate = fwLoadUseCustomBaudRate;
    info.cmdTimeout = cmdTimeout > 0 ? cmdTimeout : -1;
    info.autoAddPort = autoAddPort;
    info.enableAllSoCs = enableAllSoCs;
    info.downloadAllStateDevices = downloadAllStateDevices;
    info.onlyOTP = onlyOTP;
    info.otpSupportExcel = otpSupportExcel;
    info.otpSecretWords = otpSecretWords;
    return info;
}

bool AppConfigInfo::setAppConfigInfo(const IniBaseInfo &info)
{
    language = info.language;
    fwLoadType = info.fwLoadType;
    fwLoadUseCustomBaudRate = info.fwLoadUseCustomBaudRate;
    cmdTimeout = info.cmdTimeout;
    autoAddPort = info.autoAddPort;
    enableAllSoCs = info.enableAllSoCs;
    downloadAllStateDevices = info.downloadAllStateDevices;
    onlyOTP = info.onlyOTP;
    otpSupportExcel = info.otpSupportExcel;
    otpSecretWords = info.otpSecretWords;
    if (!beginWrite())
        return false;

    settings->beginGroup(QLatin1String(kBaseGroup));
    settings->setValue(QLatin1String(kLanguage), language);
    settings->setValue(QLatin1String(kFwLoadType), fwLoadType);
    settings->setValue(QLatin1String(kFwLoadUseCustomBaudRate), fwLoadUseCustomBaudRate ? 1 : 0);
    settings->setValue(QLatin1String(kCmdTimeout), cmdTimeout);
    settings->setValue(QLatin1String(kAutoAddPort), autoAddPort ? 1 : 0);
    settings->setValue(QLatin1String(kDownloadAllStateDevices), downloadAllStateDevices ? 1 : 0);
    settings->setValue(QLatin1String(kEnableAllSoCs), enableAllSoCs ? 1 : 0);
    settings->endGroup();
    return save();
}

void AppConfigInfo::parseOTPSecretWords(const QString &text, QSet<uint> &words)
{
    // Indices at or above the largest OTP name no word; each range is
    // clamped before it is walked, so the set never outgrows an OTP.
    constexpr uint kLimit = OtpLimits::kMaxOtpWords;
    // Marked first: thousands of overlapping ranges cost a bit each.
    QBitArray marked(static_cast<int>(kLimit));
    QString ignored;
    const QStringList items = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &item : items) {
        if (!item.contains(QLatin1Char('-'))) {
            const uint index = readStrictDecimal(item);
            if (index < kLimit)
                marked.setBit(int(index));
            else if (ignored.isEmpty())
                ignored = item;
            continue;
        }
        const QStringList bounds = item.split(QLatin1Char('-'), Qt::KeepEmptyParts);
        if (bounds.size() != 2)
            continue;
        const uint first = readStrictDecimal(bounds.at(0));
        uint last = readStrictDecimal(bounds.at(1));
        if (first >= last)
            continue;
        if (last >= kLimit) {
            if (ignored.isEmpty())
                ignored = item;
            if (first >= kLimit)
                continue;
            last = kLimit - 1;
        }
        marked.fill(true, int(first), int(last) + 1);
    }
    for (int index = 0; index < marked.size(); ++index) {
        if (marked.testBit(index))
            words.insert(uint(index));
    }
    if (!ignored.isEmpty()) {
        qWarning().noquote() << QStringLiteral("OTPSecretWords names word indices at or above %1, which are ignored: %2")
                                    .arg(kLimit)
                                    .arg(ignored);
    }
}
