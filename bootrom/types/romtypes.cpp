/*
 * Turns command, status and feature values into texts, builds download commands and makes the
 * record types known to Qt's meta-type system. The tables are constant maps filled during static
 * initialisation and only read afterwards. Registration runs in the same phase, from the constant
 * at the end, after the tables because objects of one source file are initialised in order of
 * definition. Static initialisers in other source files must not read the tables, as the order
 * between files is not fixed.
 */
#include "romtypes.h"

#include "utils.h"

#include <QObject>

// Qt requires a default constructor of a type that is registered as a meta type. Only the id is
// set here; type and params keep what their declarations give them, so a caller has to assign them
// itself.
DownloadCommand::DownloadCommand()
    : id(Utils::createUuid())
{
}

// Each construction calls createUuid() anew, so the id does not depend on the type or the
// parameters. commandType is stored as given: nothing here checks that it is an ECommandNames
// value or that the parameters suit it.
DownloadCommand::DownloadCommand(int commandType, const QMap<QString, QString> &parameters)
    : id(Utils::createUuid()), type(commandType), params(parameters)
{
}

// Both erase and both load commands have a row of their own, unlike in RomSupportCmdDescMap.
// CmdUnknown is an ordinary key: value() on a number without a row gives an empty string, not
// "unknown command", unless the caller passes that text as the default.
const QMap<ECommandNames, QString> RomCmdNameMap = {
    {CmdUnknown, QStringLiteral("unknown command")},
    {CmdQueryRte, QStringLiteral("query-rte")},
    {CmdConfigRte, QStringLiteral("config-rte")},
    {CmdConfigMemory, QStringLiteral("config-memory")},
    {CmdWriteMemory, QStringLiteral("write-memory")},
    {CmdReadMemory, QStringLiteral("read-memory")},
    {CmdLoadImage, QStringLiteral("load-image")},
    {CmdEraseRegion, QStringLiteral("erase-region")},
    {CmdEraseChip, QStringLiteral("erase-chip")},
    {CmdReset, QStringLiteral("reset")},
    {CmdGenKeyblob, QStringLiteral("gen-keyblob")},
    {CmdVerifyChecksum, QStringLiteral("verify-checksum")},
    {CmdLoadBlfw, QStringLiteral("load-blfw")},
};

// Progress, success and error states share this table, so decide by the enum value, not by the
// text, whether a run has ended.
const QMap<EDeviceStatusType, QString> EDeviceStatusTypeMessage = {
    {DeviceStatusError, QObject::tr("Status Error")},
    {DeviceStatusDetected, QObject::tr("Detected")},
    {DeviceStatusQueryRomVersion, QObject::tr("Query Rom Version")},
    {DeviceStatusLoadingRomFirmware, QObject::tr("Loading Rom Firmware! Don't handle device!")},
    {DeviceStatusConnected, QObject::tr("Connected")},
    {DeviceStatusConnectedError, QObject::tr("Connected Error! Please reconnect device!")},
    {DeviceStatusWaiting, QObject::tr("Waiting")},
    {DeviceStatusRunCommand, QObject::tr("Run Command")},
    {DeviceStatusFinish, QObject::tr("Finish")},
    {DeviceStatusFailed, QObject::tr("Failed! Please reconnect device!")},
    {DeviceStatusRunSuccess, QObject::tr("Run success!")},
    {DeviceStatusStop, QObject::tr("Stop")},
    {DeviceStatusOtpRangeError, QObject::tr("Address and length exceeds OTP word length!")},
    {DeviceStatusOtpHardLocked, QObject::tr("OTP words are hard locked and can not be read or wrote!")},
    {DeviceStatusNoCommand, QObject::tr("There is no command to execute!")},
    {DeviceStatusUnsupportedCommands,
     QObject::tr("There exist not supported commands! Please load or update firmware at first!")},
};

const QStringList serial_baudRates = {QStringLiteral("57600"), QStringLiteral("115200"),
                                      QStringLiteral("230400"), QStringLiteral("460800"),
                                      QStringLiteral("500000"), QStringLiteral("1000000")};
const QStringList serial_dataBits = {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                     QStringLiteral("8")};
// The position in this list is not the QSerialPort::Parity value: "Even" has index 1 here, but
// EvenParity is 2.
const QStringList serial_parityBits = {QStringLiteral("None"), QStringLiteral("Even"),
                                       QStringLiteral("Odd"), QStringLiteral("Space"),
                                       QStringLiteral("Mark")};
// Text, because "1.5" is no integer: toInt() on it fails and gives 0. The index does not match
// QSerialPort::StopBits either, where one and a half is 3 and two is 2.
const QStringList serial_stopBits = {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")};

namespace RomCmd {

// Outcomes of one packet exchange. The write and read rows name the step that broke (header,
// payload, CRC, acknowledgement), so the text shows how far the exchange got.
const QMap<EPackageStatus, QString> PkgStatusMsgMap = {
    {PkgOk, QStringLiteral("OK")},
    {PkgNak, QStringLiteral("NAK")},
    {PkgAbort, QStringLiteral("Abort")},
    {PkgFailure, QStringLiteral("Failure")},
    {PkgTimeOut, QStringLiteral("TimeOut")},
    {PkgOpenDeviceFailed, QStringLiteral("Open device failed")},
    {PkgWriteHeaderFailed, QStringLiteral("Write header failed")},
    {PkgWritePayloadFailed, QStringLiteral("Write payload failed")},
    {PkgWriteCrcFailed, QStringLiteral("Write CRC failed")},
    {PkgReadAckStartFailed, QStringLiteral("Read ack start status failed")},
    {PkgReadAckStatusFailed, QStringLiteral("Read ack status failed")},
    {PkgReadPayloadFailed, QStringLiteral("Read payload failed")},
    {PkgReadPayloadLengthFailed, QStringLiteral("Read payload length failed")},
    {PkgReadPayloadBufferFailed, QStringLiteral("Read payload buffer failed")},
    {PkgReadCrcFailed, QStringLiteral("Read CRC failed")},
    {PkgSendResponseFailed, QStringLiteral("Send response failed")},
    {PkgSetTimeoutFailed, QStringLiteral("Set timeout failed")},
    {PkgCommandExecuteFailed,
     QStringLiteral("Command execute failed, check the log file to get more details.")},
    {PkgCommandBootModeFailed,
     QStringLiteral("Command execute failed, check whether the boot mode is correct!")},
    {PkgCommandDisallowed,
     QStringLiteral("Command is disallowed by ROM, check whether life cycle is in secure mode!")},
};

// Results of the command itself, kept apart from the transfer results in PkgStatusMsgMap: a packet
// can arrive intact and still carry a refusal such as RespInvalidMemoryRange.
const QMap<ECmdRespStatus, QString> CmdRespMsgMap = {
    {RespSuccess, QStringLiteral("success")},
    {RespFailure, QStringLiteral("failure")},
    {RespInvalidArgument, QStringLiteral("invalid argument")},
    {RespTimeout, QStringLiteral("timeout")},
    {RespUnsupportedMemoryCommand, QStringLiteral("unsupport memory command")},
    {RespInvalidMemoryRange, QStringLiteral("invalid memory range")},
    {RespProgramMemoryFailed, QStringLiteral("programming memory failed")},
    {RespProgramVerifyFailed, QStringLiteral("programming verify failed")},
    {RespEraseMemoryFailed, QStringLiteral("erasing memory failed")},
    {RespEraseVerifyFailed, QStringLiteral("erasing verify failed")},
    {RespConfigMemoryFailed, QStringLiteral("configuring memory failed")},
    {RespReadMemoryFailed, QStringLiteral("reading memory failed")},
    {RespReadMemoryDisallowed, QStringLiteral("reading memory is disallowed")},
    {RespWriteBeforeConfig, QStringLiteral("write memory before configuration")},
    {RespUnalignedStartAddress, QStringLiteral("memory start address in unaligned")},
    {RespInvalidMemoryId, QStringLiteral("invalid memory id")},
    {RespChecksumMismatch, QStringLiteral("checksum mismatch")},
    {RespWriteMemoryDisallowed,
     QStringLiteral("write memory is disallowed. Please check whether life cycle is secure nor "
                    "write command is locked by ROM!")},
    {RespCommandNotSupported, QStringLiteral("command is not supported")},
    {RespInvalidCommandArguments, QStringLiteral("command arguments are invalid")},
    {RespRteReadOnly, QStringLiteral("attribute in run-time environment is read-only")},
};

// One tag can stand for two commands, so 10 known tags describe 12 commands. TagErase, for
// example, gives "erase-region" and "erase-chip" in one string; a reader that wants single names
// has to split it at "\r\n".
const QMap<ERomSupportCMDType, QString> RomSupportCmdDescMap = {
    {TagUnknown, QStringLiteral("unknown command")},
    {TagQueryRte, QStringLiteral("query-rte")},
    {TagConfigRte, QStringLiteral("config-rte")},
    {TagConfigMemory, QStringLiteral("config-memory")},
    {TagWriteMemory, QStringLiteral("write-memory")},
    {TagReadMemory, QStringLiteral("read-memory")},
    {TagLoadImage, QStringLiteral("load-image\r\nload-blfw")},
    {TagErase, QStringLiteral("erase-region\r\nerase-chip")},
    {TagReset, QStringLiteral("reset")},
    {TagGenKeyBlob, QStringLiteral("gen-fwbob")},
    {TagVerifyChecksum, QStringLiteral("verify-checksum")},
};

// QT_TRANSLATE_NOOP only marks the text for extraction and stores it untranslated, so a reader
// must translate it on use, in the context "QObject". The keys are single bits of
// RomParamInfo::features: test each key against the word, since a word with two bits set is itself
// no key. Iteration follows the key values, not the order written here.
const QMap<ERomFeature, QString> RomFeatureDescsMap = {
    {FeaturePrimaryBoot, QT_TRANSLATE_NOOP("QObject", "Support Primary Boot")},
    {FeatureRecoveryBoot, QT_TRANSLATE_NOOP("QObject", "Support Recovery Boot")},
    {FeatureSerialBoot, QT_TRANSLATE_NOOP("QObject", "Support Serial Boot")},
    {FeatureIspBoot, QT_TRANSLATE_NOOP("QObject", "Support ISP Boot")},
    {FeatureSecureBoot, QT_TRANSLATE_NOOP("QObject", "Support Secure Boot")},
    {FeatureEncryptedBoot, QT_TRANSLATE_NOOP("QObject", "Support Encrypted Boot")},
    {FeatureCommandContainer, QT_TRANSLATE_NOOP("QObject", "Support Command Container")},
    {FeatureDeviceConfigBlock, QT_TRANSLATE_NOOP("QObject", "Support Device Configuration Block")},
    {FeatureEcdsaP256, QT_TRANSLATE_NOOP("QObject", "Support ECDSA-P256")},
    {FeatureEcdsaP384, QT_TRANSLATE_NOOP("QObject", "Support ECDSA-P384")},
    {FeatureEcdsaP521, QT_TRANSLATE_NOOP("QObject", "Support ECDSA-P521")},
    {FeatureSm2, QT_TRANSLATE_NOOP("QObject", "Support SM2")},
    {FeatureAesCcm128, QT_TRANSLATE_NOOP("QObject", "Support AES-CCM(128-bit key)")},
    {FeatureAesCcm256, QT_TRANSLATE_NOOP("QObject", "Support AES-CCM(256-bit key)")},
    {FeatureSm4Ccm, QT_TRANSLATE_NOOP("QObject", "Support SM4-CCM")},
};

} // namespace RomCmd

// Qt 5 finds the argument types of a queued signal by name at run time and cannot deliver a call
// whose type is unknown. A new record sent that way therefore needs a line here. No application
// object is needed, so this also works before main() starts.
void registerRomMetaTypes()
{
    // qRegisterMetaType is idempotent; a function-local static makes the
    // whole set run once even when several threads arrive together.
    static const bool registered = [] {
        qRegisterMetaType<DownloadCommand>("DownloadCommand");
        // The list is a meta type of its own: registering the element alone would not let a queued
        // signal find the list by name.
        qRegisterMetaType<QList<DownloadCommand>>("QList<DownloadCommand>");
        qRegisterMetaType<EDeviceType>("EDeviceType");
        qRegisterMetaType<EDeviceStatusType>("EDeviceStatusType");
        qRegisterMetaType<UsbInfo>("UsbInfo");
        qRegisterMetaType<SerialPortInfo>("SerialPortInfo");
        qRegisterMetaType<DownloadTaskInfo>("DownloadTaskInfo");
        qRegisterMetaType<LogLevel>("LogLevel");
        // The name must include the namespace, as the signal's signature has to spell it the same
        // way to be matched.
        qRegisterMetaType<RomCmd::RomParamInfo>("RomCmd::RomParamInfo");
        qRegisterMetaType<RomCmd::SerialInfParam>("RomCmd::SerialInfParam");
        qRegisterMetaType<RomCmd::CmdStatusInfo>("RomCmd::CmdStatusInfo");
        qRegisterMetaType<RomCmd::BootStatusInfo>("RomCmd::BootStatusInfo");
        qRegisterMetaType<RomCmd::MemoryAttribute>("RomCmd::MemoryAttribute");
        return true;
    }();
    (void)registered;
}

namespace {
// Registration at start-up, so that signals declared with these types work
// without every caller remembering to register first.
const bool kMetaTypesRegistered = (registerRomMetaTypes(), true);
} // namespace
