#pragma once

// Records of the SoC database as the programming tools read it. They are
// plain values (Qt containers share their data implicitly, so copies are
// cheap) and are filled once at start-up by CommonInfo.

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstdint>

enum EMemoryType : int {
    MemoryTypeFlash = 0,
    MemoryTypeEmmc = 1,
};

// A memory of the flashMemory or emmcMemory section.
struct MemoryItemInfo {
    EMemoryType type = MemoryTypeFlash;
    QString name;
    QString value;        // memory identifier as written, e.g. "0x10000"
    QString address;      // CPU base address of a flash window, may be empty
    QString sectorIndex;  // start sector offered for an eMMC, may be empty
};
using MemoryInfo = QList<MemoryItemInfo>;

// A memory offered in memory selectors (memoryView section).
struct MemoryViewItemInfo {
    QString name;
    QString value;
    bool erasable = false;
    bool containerCmd = false;  // may be the target of a command-container command
};
using MemoryViewInfo = QList<MemoryViewItemInfo>;

enum EMemoryConfigParamType : int {
    ConfigParamNone = 0,
    ConfigParamValue = 1,   // fixed bits, value in MemoryConfigOptionParam::text
    ConfigParamSelect = 2,  // one of MemoryConfigOptionParam::items
    ConfigParamInput = 3,   // a number typed by the user
};

// One bit field of a flash or eMMC configuration word.
struct MemoryConfigOptionParam {
    QString name;
    int32_t type = ConfigParamNone;
    int32_t minBit = 0;
    int32_t maxBit = 0;
    bool hide = false;
    QString desc;
    QString defaultValue;
    QString placeholder;
    QString placeholderValue;
    QString defaultItem;
    QString text;
    // item value -> (label, description), ordered by the value text
    QMap<QString, QPair<QString, QString>> items;
};

// One 32-bit configuration word.
struct MemoryConfigOption {
    uint32_t index = 0;
    uint32_t bits = 0;
    QList<MemoryConfigOptionParam> params;
};

// A set of configuration words (flashConfig or emmcConfig section).
struct MemoryConfigInfo {
    QString name;
    int32_t optionCount = 0;
    QList<MemoryConfigOption> options;
};

enum EFuseFieldType : int {
    FuseFieldNone = 0,
    FuseFieldInput = 1,
    FuseFieldCheck = 2,
    FuseFieldSelect = 3,
};

// One bit field of an OTP word.
struct FuseWordFieldInfo {
    QString name;
    int32_t type = FuseFieldNone;
    QString offset;  // decimal bit positions separated by ","; the first counts
    uint32_t width = 0;
    QString desc;
    QString defaultValue;
    QMap<QString, QString> items;  // item value -> label, for select fields
};

enum EFuseWordType : int {
    FuseWordUnknown = 0,
    FuseWordIdentify = 1,
    FuseWordSecure = 2,
    FuseWordSecret = 3,
    FuseWordGeneral = 4,
};

// One OTP word of the fuse map.
struct FuseWordInfo {
    int32_t index = 0;
    int32_t type = FuseWordUnknown;
    QString desc;
    QList<FuseWordFieldInfo> fields;
};
using FuseInfo = QVector<FuseWordInfo>;

// A named value, e.g. a typical set of flash configuration words
// ("0xfcf90001,0x7,0,0") under its label.
struct CommonNameValueOption {
    QString name;
    QString value;
};

// One register of a register block.
struct RegisterIPItemInfo {
    QString name;
    uint32_t address = 0;  // absolute: the block's base plus the item's offset
    QString desc;
};

// One register block (registerAddress section), registers in document order.
struct RegisterIPInfo {
    QString name;
    uint32_t address = 0;  // base address
    QList<RegisterIPItemInfo> items;
};
using RegisterAddressInfo = QList<RegisterIPInfo>;

enum EOtherOptionType : int {
    OtherOptionNone = 0,
    OtherOptionSelect = 1,
    OtherOptionCheck = 2,
    OtherOptionValue = 3,
};

// One entry of the otherOptions section (OTP word locations and the like).
struct OtherOptionItem {
    QString name;
    int32_t type = OtherOptionNone;
    QString value;
    QList<QPair<QString, QString>> items;  // select only: (item value, item text)
};
using OtherOptionsInfo = QList<OtherOptionItem>;

// One SoC series.
struct CommonSocInfo {
    QString name;
    // 0xFFFFFFFF matches no device: the value of a record that was never
    // parsed. A parsed entry without the attribute has 0.
    uint32_t vid = 0xFFFFFFFFu;
    uint32_t pid = 0xFFFFFFFFu;
    QString minSocRevision = QStringLiteral("0.0.0");
    bool isInternal = false;
    QMap<QString, QVariant> baseInfo;
    MemoryConfigInfo flashConfig;
    MemoryInfo flashMemory;
    MemoryConfigInfo emmcConfig;
    MemoryInfo emmcMemory;
    MemoryViewInfo memoryView;
    FuseInfo fuseMap;
    // Read by the image editor only.
    int32_t coreNum = 1;                     // "core-num", hexadecimal
    int32_t flashWordsDemoDefaultItem = -1;  // -1: the database names none
    QList<CommonNameValueOption> flashWordsDemo;
    RegisterAddressInfo registerAddress;
    OtherOptionsInfo otherOptions;
};

// Memory selectors keep the memory's record as item data.
Q_DECLARE_METATYPE(MemoryItemInfo)
