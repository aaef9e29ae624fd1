#pragma once

// The image editor's process-wide application state: the start-up
// parameters, the EXIP and SRK hash synchronisation choices and the image and
// firmware types the pages have chosen. GUI thread only; no locking.

#include <QString>

namespace ImageEditor {

enum EImageType : int {
    SerialBootImage = 0,  // loaded into RAM over serial boot: "RAM Image"
    FlashImage = 1,       // "FLASH Image"
    UserDataImage = 2,    // "Custom Data Image"
};

enum EFirmwareType : int {
    NoFirmwareType = 0,
    ExecutableFirmware = 1,
    CommandsContainer = 2,
};

// What the command line asked for; set once at start-up.
struct BootParameters {
    QString socName;  // "--soc"; empty when the SoC came from the dialog
    EImageType imageType = SerialBootImage;
    QString imagePath;               // "--path"
    bool launchedByMfgTool = false;  // "--mfg_tool"
};

// The EXIP page's OTP choices.
struct ExipParameters {
    int kekOtpWord = 0;              // OTP word of the first of the four KEK words
    bool encryptXipEnabled = true;   // "Enable Encrypt XIP"
    QString encryptXipEnableBit;     // "word,bit,value", filled only when enabled
    bool kekHardLockEnabled = true;  // "Hide EXIP KEK"
};

class AppInfo
{
public:
    static AppInfo *instance();

    void setBootParams(const BootParameters &parameters) { bootParameters = parameters; }
    const BootParameters &getBootParameters() const { return bootParameters; }

    void setExipInfo(const ExipParameters &parameters) { exipParameters = parameters; }
    ExipParameters getExipInfo() const { return exipParameters; }

    void setSrkHashAddress(int address) { srkHashAddress = address; }
    int getSrkHashAddress() const { return srkHashAddress; }

    void setKekSyncEnabled(bool enabled) { kekSyncEnabled = enabled; }
    bool isKekSyncEnabled() const { return kekSyncEnabled; }
    void setSrkHashSyncEnabled(bool enabled) { srkHashSyncEnabled = enabled; }
    bool isSrkHashSyncEnabled() const { return srkHashSyncEnabled; }

    void setImageType(EImageType type) { imageType = type; }
    EImageType getImageType() const { return imageType; }
    void setFirmwareType(EFirmwareType type) { firmwareType = type; }
    EFirmwareType getFirmwareType() const { return firmwareType; }
    void setIsFirmware0Flash(bool isFlash) { isFirmware0Flash = isFlash; }
    bool getIsFirmware0Flash() const { return isFirmware0Flash; }

private:
    AppInfo() = default;

    BootParameters bootParameters;
    ExipParameters exipParameters;
    int srkHashAddress = 0;
    bool kekSyncEnabled = false;
    bool srkHashSyncEnabled = false;
    EImageType imageType = FlashImage;
    EFirmwareType firmwareType = NoFirmwareType;
    bool isFirmware0Flash = false;
};

}  // namespace ImageEditor
