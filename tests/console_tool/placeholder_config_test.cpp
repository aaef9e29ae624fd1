// The placeholder flash configuration block of the application folder, sent
// from a script as the develop view sends it: a board that checks the
// block's tag configures its flash from it.

#include "consoletest_support.h"

#include <QFile>

namespace {

using consoletest::ToolOnSimPortTest;
using consoletest::ToolResult;

class PlaceholderConfigTest : public ToolOnSimPortTest
{
};

TEST_F(PlaceholderConfigTest, StrictBoardIsConfiguredFromTheShippedBlock)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVN_APP_DIR "/dummy_cfg.bin"), folder.filePath("dummy_cfg.bin")));
    device.setStrict(true);
    const ToolResult result =
        folder.run(toolArguments({}, {"write-memory 0 0x200 dummy_cfg.bin", "config-memory 0x10000 0x200"}));
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_TRUE(device.isMemoryConfigured(SimMemId::Xpi0Nor));
    const std::vector<uint32_t> words = device.memoryConfigWords(SimMemId::Xpi0Nor);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front() >> 16, 0xFCF9u);
}

}  // namespace
