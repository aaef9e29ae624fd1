#pragma once

// Everything the setting file "settingconfig.kvnmfg" holds, as plain values.

#include "devicetypes.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

struct BaseSettingModel {
    QString socType;  // a SoC series of the database or a custom SoC name
    bool isLocked = false;
    bool showOTPWriteViewTips = false;
    QString productionPackagePath;  // last production package built
};

// Settings of the image programming tab.
struct ImgProgModel {
    QString imagePath;  // absolute in memory
    QString flashType;  // memory identifier text of the target memory
    QString flashAddress;
    QString flashWordAddress = QStringLiteral("0x200");  // read, never written
    QString flashWord;  // configuration words separated by ","
    bool isBootImage = true;  // kept in memory only
};

struct OTPWordModel {
    uint32_t value = 0;
    bool isRandom = false;  // filled with a random value when programmed
};

// A user-defined SoC entry that behaves like the standard series ref.
struct CustomSocModelItem {
    QString name;
    int32_t vid = 0;
    int32_t pid = 0;
    QString ref;
};

struct SettingsModel {
    BaseSettingModel base;
    ImgProgModel imgProg;
    // start index of a run of OTP words -> the words of the run in order
    QMap<unsigned int, QVector<OTPWordModel>> otpWordMap;
    // run starts in the order the user added them; when not empty the file
    // keeps this order
    QVector<unsigned int> otpWordOrder;
    QList<DownloadCommand> openCommands;   // stage Open
    QList<DownloadCommand> closeCommands;  // stage Close
    QList<CustomSocModelItem> customSocs;

    void reset() { *this = SettingsModel(); }
};
