// The shared command and device types: identity of commands, defaults of
// the device records, table fall-backs and meta-type names.

#include "logcapture.h"
#include "romtypes.h"

#include <gtest/gtest.h>

#include <QMetaType>
#include <QVariant>

using namespace RomCmd;

TEST(DownloadCommandId, CopiesKeepItNewCommandsGetAFreshOne)
{
    // The id is a UUID in text form: 32 hex digits and 4 hyphens make 36 characters. With
    // surrounding braces it would be 38, which the brace check below rules out a second time.
    DownloadCommand command(CmdWriteMemory, {{DownloadParamKey::memoryId, QStringLiteral("0x10000")}});
    EXPECT_EQ(command.id.size(), 36);
    EXPECT_FALSE(command.id.contains(QLatin1Char('{')));
    EXPECT_EQ(command.id, command.id.toLower());

    // Appending to the list copies the command, so an equal id proves that copying carries the id
    // over and that only building a command makes a new one.
    QList<DownloadCommand> other;
    other.append(command);
    EXPECT_EQ(other.first().id, command.id);
    EXPECT_EQ(other.first().params.value(QStringLiteral("memoryId")), QStringLiteral("0x10000"));

    // The same command read twice is two commands.
    EXPECT_NE(DownloadCommand(CmdWriteMemory, command.params).id, command.id);
    // Default-built commands draw their own ids too, so two empty ones still differ.
    EXPECT_NE(DownloadCommand().id, DownloadCommand().id);
}

TEST(DeviceRecords, Defaults)
{
    const SerialPortInfo port;
    EXPECT_EQ(port.baudRate, 115200);
    EXPECT_EQ(port.dataBits, 8);
    EXPECT_EQ(port.parity, 0);
    EXPECT_EQ(port.stopBits, 1);
    EXPECT_EQ(port.status, DeviceStatusError);
    EXPECT_FALSE(port.isRomSupportNewCommands);

    const UsbInfo usb;
    EXPECT_TRUE(usb.devicePath.isEmpty() && usb.instanceId.isEmpty());
    EXPECT_EQ(usb.productId, 0);
    EXPECT_EQ(usb.vendorId, 0);
    EXPECT_FALSE(usb.isRomSupportNewCommands);
}

TEST(MessageTables, FallBacksForMissingKeys)
{
    // The map has no entry for 20, so value() hands back a default-built, empty QString and
    // inserts nothing.
    EXPECT_EQ(PkgStatusMsgMap.value(EPackageStatus(20)), QString());
    EXPECT_EQ(PkgStatusMsgMap.value(PkgCommandDisallowed),
              QStringLiteral("Command is disallowed by ROM, check whether life cycle is in secure mode!"));
    // With a second argument, value() returns that text for a missing key instead of an empty one.
    EXPECT_EQ(CmdRespMsgMap.value(ECmdRespStatus(3), QStringLiteral("unknown error message")),
              QStringLiteral("unknown error message"));
    // The sizes pin the tables: a new or dropped entry has to change the count here as well.
    EXPECT_EQ(PkgStatusMsgMap.size(), 20);
    EXPECT_EQ(CmdRespMsgMap.size(), 21);
    EXPECT_EQ(RomCmdNameMap.size(), 13);
    EXPECT_EQ(RomCmdNameMap.value(CmdLoadBlfw), QStringLiteral("load-blfw"));
    // One tag can stand for two commands; their names share one entry, parted by CR LF.
    EXPECT_EQ(RomSupportCmdDescMap.value(TagErase), QStringLiteral("erase-region\r\nerase-chip"));
    EXPECT_EQ(RomSupportCmdDescMap.value(TagGenKeyBlob), QStringLiteral("gen-fwbob"));
    EXPECT_EQ(EDeviceStatusTypeMessage.size(), 16);
    EXPECT_FALSE(EDeviceStatusTypeMessage.contains(EDeviceStatusType(14)));
    // Ascending bits, as the supported-feature list shows them.
    EXPECT_EQ(RomFeatureDescsMap.firstKey(), FeaturePrimaryBoot);
    // QMap keeps its keys sorted, so the first and last keys are the lowest and highest bits.
    EXPECT_EQ(RomFeatureDescsMap.lastKey(), FeatureSm4Ccm);
    EXPECT_EQ(RomFeatureDescsMap.size(), 15);
    EXPECT_EQ(serial_baudRates.join(QLatin1Char(',')),
              QStringLiteral("57600,115200,230400,460800,500000,1000000"));
    EXPECT_EQ(serial_stopBits.join(QLatin1Char(',')), QStringLiteral("1,1.5,2"));
}

TEST(MetaTypes, RegisteredUnderTheirTypeNames)
{
    registerRomMetaTypes();
    registerRomMetaTypes();  // idempotent
    // The lookup goes by text, so types from the namespace need their full RomCmd:: name.
    const char *names[] = {"UsbInfo",
                           "SerialPortInfo",
                           "DownloadTaskInfo",
                           "LogLevel",
                           "RomCmd::RomParamInfo",
                           "RomCmd::SerialInfParam",
                           "RomCmd::CmdStatusInfo",
                           "RomCmd::BootStatusInfo",
                           "RomCmd::MemoryAttribute"};
    for (const char *name : names) {
        const int id = QMetaType::type(name);
        EXPECT_NE(id, QMetaType::UnknownType) << name;
        // The way back from id to name must give the same text; a name registered as an alias
        // would give the name of the type behind it.
        EXPECT_STREQ(QMetaType::typeName(id), name);
    }
    EXPECT_EQ(QMetaType::type("UsbInfo"), qMetaTypeId<UsbInfo>());
}

TEST(MetaTypes, ForeignVariantGivesDefaultRecord)
{
    const QVariant usb = QVariant::fromValue(UsbInfo());
    // No conversion exists between the two records, so value() returns a default-built
    // SerialPortInfo, whose own default speed shows up in the next check.
    EXPECT_FALSE(usb.canConvert<SerialPortInfo>());
    EXPECT_EQ(usb.value<SerialPortInfo>().baudRate, 115200);
    EXPECT_TRUE(QVariant(QStringLiteral("x")).value<UsbInfo>().devicePath.isEmpty());
}
