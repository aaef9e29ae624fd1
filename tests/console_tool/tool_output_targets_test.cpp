// read-memory into what is not a regular file, against the simulated
// device: a FIFO or a device takes the bytes in place and stays what it
// was; a FIFO nobody reads, a socket and a folder end the run at once with
// the open-failure line and exit status 1, and are never replaced.

#include <gtest/gtest.h>

#include <QDir>

#include <memory>

#include "consoletest_support.h"
#include "specialtargets.h"
#include "testfiles.h"

using consoletest::ToolResult;

namespace {

constexpr uint32_t kIlm = 0x0;
constexpr int kLength = 3000;

struct TargetCase {
    const char *label;
    kvntest::ETarget target;
};

void PrintTo(const TargetCase &c, std::ostream *os) { *os << c.label; }

class ReadMemoryTargetTest : public consoletest::ToolOnSimPortTest, public ::testing::WithParamInterface<TargetCase>
{
};

TEST_P(ReadMemoryTargetTest, WritesInPlaceOrFailsAtOnceNeverReplaces)
{
    const QByteArray data = kvntest::imageBytes(kLength, 52);
    device.poke(kIlm, 0x1000, SimBytes(data.begin(), data.end()));
    const QString path = folder.filePath("dump.bin");
    const QString linked = folder.filePath("kept/linked.bin");
    const kvntest::ETarget target = GetParam().target;
    std::unique_ptr<kvntest::FifoReader> reader;
    if (!kvntest::makeTarget(target, path, linked, &reader))
        GTEST_SKIP() << "only the superuser may make a device node";

    const ToolResult result = folder.run(toolArguments({}, {"read-memory 0 0x1000 3000 " + path}));
    ASSERT_TRUE(result.finished) << "the run waited";
    EXPECT_EQ(result.exitCode, kvntest::takesBytes(target) ? 0 : 1) << result.out.toStdString();
    EXPECT_EQ(result.out.contains("Cmd 'Read Memory to File' open file failed!"), !kvntest::takesBytes(target))
        << result.out.toStdString();
    EXPECT_EQ(kvntest::fileKind(path), kvntest::targetKind(target));
    if (reader) {
        bool closed = false;
        EXPECT_EQ(reader->takeAll(30000, &closed), data);
        EXPECT_TRUE(closed);
    }
    if (target == kvntest::ETarget::LinkToFile) {
        EXPECT_EQ(kvntest::readFile(linked), data);
    }
    // Nothing written beside it.
    EXPECT_EQ(QDir(folder.path()).entryList({"*dump.bin*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList{"dump.bin"});
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ReadMemoryTargetTest,
    ::testing::Values(TargetCase{"FifoWithAReader", kvntest::ETarget::ReadFifo},
                      TargetCase{"FifoNobodyReads", kvntest::ETarget::UnreadFifo},
                      TargetCase{"Socket", kvntest::ETarget::Socket}, TargetCase{"Folder", kvntest::ETarget::Folder},
                      TargetCase{"NullDeviceNode", kvntest::ETarget::NullDevice},
                      TargetCase{"LinkToAFile", kvntest::ETarget::LinkToFile}),
    [](const auto &info) { return std::string(info.param.label); });

}  // namespace
