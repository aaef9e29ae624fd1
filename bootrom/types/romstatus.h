#ifndef KVN_ROMSTATUS_H
#define KVN_ROMSTATUS_H

// Status codes, wire command tags and feature bits of the boot-ROM layer,
// each with its read-only text table.

#include <QMap>
#include <QString>

namespace RomCmd {

// Outcome of one transfer step or of a whole boot-ROM operation.
enum EPackageStatus : int {
    PkgOk = 0,
    PkgNak = 1,
    PkgAbort = 2,
    PkgFailure = 3,
    PkgTimeOut = 4,
    PkgOpenDeviceFailed = 5,
    PkgWriteHeaderFailed = 6,
    PkgWritePayloadFailed = 7,
    PkgWriteCrcFailed = 8,
    PkgReadAckStartFailed = 9,
    PkgReadAckStatusFailed = 10,
    PkgReadPayloadFailed = 11,
    PkgReadPayloadLengthFailed = 12,
    PkgReadPayloadBufferFailed = 13,
    PkgReadCrcFailed = 14,
    PkgSendResponseFailed = 15,
    PkgSetTimeoutFailed = 16,
    PkgCommandExecuteFailed = 17,
    PkgCommandBootModeFailed = 18,
    PkgCommandDisallowed = 19,
};

// A value outside the table has the empty text.
extern const QMap<EPackageStatus, QString> PkgStatusMsgMap;

// Status word of a device response (0 success).
enum ECmdRespStatus : int {
    RespSuccess = 0,
    RespFailure = 1,
    RespInvalidArgument = 2,
    RespTimeout = 4,
    RespUnsupportedMemoryCommand = 1001000,
    RespInvalidMemoryRange = 1001001,
    RespProgramMemoryFailed = 1001002,
    RespProgramVerifyFailed = 1001003,
    RespEraseMemoryFailed = 1001004,
    RespEraseVerifyFailed = 1001005,
    RespConfigMemoryFailed = 1001006,
    RespReadMemoryFailed = 1001007,
    RespReadMemoryDisallowed = 1001008,
    RespWriteBeforeConfig = 1001009,
    RespUnalignedStartAddress = 1001010,
    RespInvalidMemoryId = 1001011,
    RespChecksumMismatch = 1001013,
    RespWriteMemoryDisallowed = 1001014,
    RespCommandNotSupported = 1002000,
    RespInvalidCommandArguments = 1002001,
    RespRteReadOnly = 1002002,
};

// A value outside the table has the text "unknown error message".
extern const QMap<ECmdRespStatus, QString> CmdRespMsgMap;

// Wire command tags; tag n is also bit n of the supported-command mask.
enum ERomSupportCMDType : int {
    TagUnknown = 0,
    TagQueryRte = 1,
    TagConfigRte = 2,
    TagConfigMemory = 3,
    TagWriteMemory = 4,
    TagReadMemory = 5,
    TagLoadImage = 6,
    TagErase = 7,
    TagReset = 8,
    TagGenKeyBlob = 9,
    TagVerifyChecksum = 10,
};

// One text may name two command-list commands, separated by "\r\n".
extern const QMap<ERomSupportCMDType, QString> RomSupportCmdDescMap;

// Bits of RomParamInfo::features.
enum ERomFeature : uint32_t {
    FeaturePrimaryBoot = 0x1,
    FeatureRecoveryBoot = 0x2,
    FeatureSerialBoot = 0x4,
    FeatureIspBoot = 0x8,
    FeatureSecureBoot = 0x100,
    FeatureEncryptedBoot = 0x200,
    FeatureCommandContainer = 0x400,
    FeatureDeviceConfigBlock = 0x800,
    FeatureEcdsaP256 = 0x10000,
    FeatureEcdsaP384 = 0x20000,
    FeatureEcdsaP521 = 0x40000,
    FeatureSm2 = 0x80000,
    FeatureAesCcm128 = 0x1000000,
    FeatureAesCcm256 = 0x2000000,
    FeatureSm4Ccm = 0x4000000,
};

// Ascending bits. The texts are English, marked for translation in the
// context "QObject": a reader shows QCoreApplication::translate("QObject", text)
// (the table is built before any translator is installed).
extern const QMap<ERomFeature, QString> RomFeatureDescsMap;

} // namespace RomCmd

#endif // KVN_ROMSTATUS_H
