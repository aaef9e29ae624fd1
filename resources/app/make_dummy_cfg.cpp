// Writes "dummy_cfg.bin", the placeholder flash configuration block of the
// application folder. On SoCs whose database entry sets "loadDummyCfgBin",
// image programming in the develop view (and every stage synchronised from
// it) writes this block to memory 0 and configures the flash from it before
// the engineer's own words, so a board that checks the block's tag must find
// a well-formed one. It asks for the options any serial NOR flash follows;
// the real words come right after it. A board maker may put a block of their
// own in its place.
//
// Usage: kvn_make_dummy_cfg OUTPUT...   (the same block into every OUTPUT)

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr uint32_t field(uint32_t value, int minBit) { return value << minBit; }

// Word 1, field by field as the SoC database lays the flash option word out.
constexpr uint32_t kOptionWord =
    field(0, 28)    // Flash Probe Type 0, "SFDP SDR": the flash describes itself, single data rate
    | field(0, 24)  // Command Pads after Power-on Reset 0, "SPI": how every serial NOR flash starts
    | field(0, 20)  // Command Pads after Configuring FLASH 0, "SPI": the flash is not switched to more wires
    | field(0, 16)  // Quad Enable Sequence 0, "Not needed": no status register is written
    | field(0, 8)   // Dummy Cycles 0, "auto": taken from the flash's own parameter table
    | field(0, 4)   // Misc 0, "Not used": no extra read mode or sampling-clock option
    | field(1, 0);  // Frequency option 1: the lowest clock every SoC offers (about 30 MHz)

// Word 2 (IO voltage 3V, the first pin group, chip select 0 of channel A)
// and word 3 (the hidden flash size, 4MB) stay 0: the database's first items,
// as in its typical words for channel A, pin group 0.
constexpr std::array<uint32_t, 3> kFollowingWords{kOptionWord, 0, 0};

// The number of words the boot ROM reads behind the first one: up to the
// last that is not 0 (the words left out read as 0).
constexpr uint32_t followingCount()
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < kFollowingWords.size(); ++i) {
        if (kFollowingWords[i] != 0)
            count = i + 1;
    }
    return count;
}

// The tag in the upper half, the count in the lower half.
constexpr uint32_t kFirstWord = field(0xFCF9, 16) | followingCount();

constexpr int kBlockSize = 256;

std::array<char, kBlockSize> placeholderBlock()
{
    std::array<char, kBlockSize> block{};
    const std::array<uint32_t, 4> words{kFirstWord, kFollowingWords[0], kFollowingWords[1], kFollowingWords[2]};
    for (size_t i = 0; i < words.size(); ++i) {
        for (int b = 0; b < 4; ++b)
            block[4 * i + b] = char((words[i] >> (8 * b)) & 0xFF);  // little-endian, as the boot ROM reads it
    }
    return block;
}

// Written beside the target and renamed, so that a failed write never leaves
// a short block that the build takes as made.
bool writeBlock(const std::string &path, const std::array<char, kBlockSize> &block)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(block.data(), block.size());
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT...\n", argv[0]);
        return 1;
    }
    const std::array<char, kBlockSize> block = placeholderBlock();
    for (int i = 1; i < argc; ++i) {
        if (!writeBlock(argv[i], block)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[i]);
            return 1;
        }
    }
    return 0;
}
