#include "bin2hex.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "crc32.h"
#include "image_extent.h"
#include "input_file.h"
#include "output_file.h"
#include "string_utils.h"

namespace {

struct FormatInfo {
    const char* name;
    uint32_t code;
    size_t blockSize;
    size_t maxLinePerBlock;  // worst-case output of one block
};

// Order gives the code. addr_dw2 and addr_dw4 print the block as 16-bit and
// 32-bit little-endian words after the address, the way addr_dw1 prints bytes.
const FormatInfo kFormats[] = {
    {"addr_dw1", EHexAddrDw1, 16, 10 + 16 * 3 + 1},
    {"addr_dw2", EHexAddrDw2, 16, 10 + 8 * 5 + 1},
    {"addr_dw4", EHexAddrDw4, 16, 10 + 4 * 9 + 1},
    {"coe", EHexCoe, 16, 4 * 10},
    {"hyperflash", EHexHyperflash, 512, 10 + 256 * 5},
    {"fpga_bin32", EHexFpgaBin32, 16, 4 * 33},
    {"c_array", EHexCArray, 16, 13 + 16 * 6 + 1},
    {"emmc_model", EHexEmmcModel, 512, 10 + 1024 + 1},
    {"rom_hex32", EHexRomHex32, 16, 4 * 9},
    {"rom_hex", EHexRomHex, 16, 10 + 16 * 3 + 1},
};

const char kCoeHeader[] = "memory_initialization_radix = 16;\nmemory_initialization_vector =\n";
const char kCArrayHeader[] =
    "/* This file is auto generated, please do not modify  */\n\n#include <stdint.h>\n\nconst uint8_t c_array[] = \n{\n";
const char kCArrayFooter[] = "};\n";
// A firmware ending in this word asks for the image's CRC-32 in its place.
constexpr uint32_t kCrcMarker = 0x900D900D;

struct HexTables {
    char pair[256][2];
    char bits[256][8];
    HexTables() {
        static const char digits[] = "0123456789abcdef";
        for (int i = 0; i < 256; ++i) {
            pair[i][0] = digits[i >> 4];
            pair[i][1] = digits[i & 15];
            for (int b = 0; b < 8; ++b) bits[i][b] = (i & (0x80 >> b)) ? '1' : '0';
        }
    }
};
const HexTables kHex;

inline char* hex8(char* p, uint8_t v) {
    std::memcpy(p, kHex.pair[v], 2);
    return p + 2;
}
inline char* hex16(char* p, uint16_t v) { return hex8(hex8(p, uint8_t(v >> 8)), uint8_t(v)); }
inline char* hex32(char* p, uint32_t v) { return hex16(hex16(p, uint16_t(v >> 16)), uint16_t(v)); }
inline uint32_t le32(const uint8_t* b) {
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
// Byte i of a block of n bytes; missing bytes of a word or pair count as 0.
inline uint8_t at(const uint8_t* b, size_t n, size_t i) { return i < n ? b[i] : 0; }

// Writes one block; returns the end of the text. endsInput marks the block
// that ends the input.
char* formatBlock(uint32_t format, char* p, const uint8_t* b, size_t n, uint32_t address, bool endsInput) {
    switch (format) {
    case EHexAddrDw1:
    case EHexRomHex:
        *p++ = '@';
        p = hex32(p, address);
        *p++ = ' ';
        for (size_t i = 0; i < n; ++i) {
            p = hex8(p, b[i]);
            *p++ = ' ';
        }
        *p++ = '\n';
        break;
    case EHexAddrDw2:
        *p++ = '@';
        p = hex32(p, address);
        *p++ = ' ';
        for (size_t i = 0; i < n; i += 2) {
            p = hex16(p, uint16_t(at(b, n, i) | at(b, n, i + 1) << 8));
            *p++ = ' ';
        }
        *p++ = '\n';
        break;
    case EHexAddrDw4:
        *p++ = '@';
        p = hex32(p, address);
        *p++ = ' ';
        for (size_t i = 0; i < n; i += 4) {
            const uint32_t w = uint32_t(at(b, n, i)) | uint32_t(at(b, n, i + 1)) << 8 |
                               uint32_t(at(b, n, i + 2)) << 16 | uint32_t(at(b, n, i + 3)) << 24;
            p = hex32(p, w);
            *p++ = ' ';
        }
        *p++ = '\n';
        break;
    case EHexCoe: {
        const size_t words = n / 4;
        for (size_t w = 0; w < words; ++w) {
            p = hex32(p, le32(b + 4 * w));
            *p++ = (endsInput && w + 1 == words) ? ';' : ',';
            *p++ = '\n';
        }
        break;
    }
    case EHexHyperflash:
        *p++ = '@';
        p = hex32(p, address >> 1);
        *p++ = '\n';
        for (size_t i = 0; i < n; i += 2) {
            p = hex8(p, b[i]);
            p = hex8(p, at(b, n, i + 1));
            *p++ = '\n';
        }
        break;
    case EHexFpgaBin32:
        for (size_t w = 0; w + 4 <= n; w += 4) {
            for (int k = 3; k >= 0; --k) {
                std::memcpy(p, kHex.bits[b[w + size_t(k)]], 8);
                p += 8;
            }
            *p++ = '\n';
        }
        break;
    case EHexCArray:
        std::memcpy(p, "/*", 2);
        p = hex32(p + 2, address);
        std::memcpy(p, "*/ ", 3);
        p += 3;
        for (size_t i = 0; i < n; ++i) {
            std::memcpy(p, "0x", 2);
            p = hex8(p + 2, b[i]);
            std::memcpy(p, ", ", 2);
            p += 2;
        }
        *p++ = '\n';
        break;
    case EHexEmmcModel:
        *p++ = '@';
        p = hex32(p, address >> 9);
        *p++ = ' ';
        std::memset(p, '0', 2 * (512 - n));
        p += 2 * (512 - n);
        for (size_t i = n; i > 0; --i) p = hex8(p, b[i - 1]);
        *p++ = '\n';
        break;
    case EHexRomHex32:
        for (size_t w = 0; w + 4 <= n; w += 4) {
            p = hex32(p, le32(b + w));
            *p++ = '\n';
        }
        break;
    default:
        break;
    }
    return p;
}

const FormatInfo* formatInfo(uint32_t code) {
    for (const FormatInfo& f : kFormats)
        if (f.code == code) return &f;
    return nullptr;
}

}  // namespace

bool hexFormatFromName(const std::string& name, uint32_t& code) {
    for (const FormatInfo& f : kFormats) {
        if (name == f.name) {
            code = f.code;
            return true;
        }
    }
    return false;
}

bool convertBinary(const std::string& inputPath, const std::string& outputPath, uint32_t format,
                   uint32_t baseAddress) {
    const FormatInfo* info = formatInfo(format);
    if (!info) return false;

    // Streamed, so any size will do; but only a regular file has an end: a
    // FIFO would hold the run and a device such as /dev/zero fill the disk.
    int in = -1;
    uint64_t inputSize = 0;
    if (!openInputFile(inputPath, &in, &inputSize, "Failed to open file %s\n"))
        return false;
    FdCloser closer(in);

    // Each line's address is 32 bits: a dump past 4 GiB would show its last
    // bytes at addresses wrapped back to 0, over the first ones. The dump
    // stops at the size checked here, however the file grows meanwhile.
    if (!endsWithin4GiB({{formatString("base address 0x%08x", baseAddress), baseAddress, inputSize}}, "dump"))
        return false;

    if (isSameFile(in, outputPath)) {
        std::printf("Refusing to write %s: it is the input file\n", oneLine(outputPath).c_str());
        return false;
    }
    OutputFile out;
    if (!out.open(outputPath)) {
        std::printf("Failed to create file %s\n", oneLine(outputPath).c_str());
        return false;
    }

    if (format == EHexCoe) out.write(kCoeHeader, sizeof kCoeHeader - 1);
    if (format == EHexCArray) out.write(kCArrayHeader, sizeof kCArrayHeader - 1);

    const bool withCrc = format == EHexRomHex || format == EHexRomHex32;
    Crc32 crc;
    uint32_t address = baseAddress;

    // The input streams through a window; the window keeps at least one
    // large block behind the part being written, so the block that ends the
    // input and the last four bytes (the CRC marker) are always seen together.
    const size_t blockSize = info->blockSize;
    const size_t chunk = 256 * 1024;
    const size_t lookahead = 512;
    std::vector<uint8_t> window(chunk + lookahead);
    size_t have = 0;
    bool atEnd = false;
    const size_t blocksPerGroup = 64;

    uint64_t left = inputSize;
    for (;;) {
        while (!atEnd && have < window.size()) {
            const size_t want = size_t(std::min<uint64_t>(window.size() - have, left));
            const long long n = readFully(in, window.data() + have, want);
            if (n < 0) {
                std::printf("Failed to read file %s\n", oneLine(inputPath).c_str());
                return false;
            }
            left -= uint64_t(n);
            if (size_t(n) < want || left == 0) atEnd = true;
            have += size_t(n);
        }
        const size_t process = atEnd ? have : chunk;
        if (withCrc) {
            if (!atEnd) {
                crc.update(window.data(), process);
            } else if (have >= 4) {
                crc.update(window.data(), have - 4);
                if (le32(window.data() + have - 4) == kCrcMarker) {
                    const uint32_t value = crc.final();
                    uint8_t* tail = window.data() + have - 4;
                    tail[0] = uint8_t(value);
                    tail[1] = uint8_t(value >> 8);
                    tail[2] = uint8_t(value >> 16);
                    tail[3] = uint8_t(value >> 24);
                }
            }
        }
        size_t pos = 0;
        while (pos < process) {
            char* text = out.reserve(blocksPerGroup * info->maxLinePerBlock);
            char* p = text;
            for (size_t k = 0; k < blocksPerGroup && pos < process; ++k) {
                const size_t n = std::min(blockSize, process - pos);
                const bool endsInput = atEnd && pos + n == process;
                p = formatBlock(format, p, window.data() + pos, n, address, endsInput);
                address += uint32_t(n);
                pos += n;
            }
            out.commitSpace(size_t(p - text));
        }
        if (out.failed()) {
            // An endless input (a pipe) must not be read on into a full disk.
            std::printf("Failed to write file %s\n", oneLine(outputPath).c_str());
            return false;
        }
        if (atEnd) break;
        std::memmove(window.data(), window.data() + process, have - process);
        have -= process;
    }

    if (format == EHexCArray) out.write(kCArrayFooter, sizeof kCArrayFooter - 1);
    if (!out.commit()) {
        std::printf("Failed to write file %s\n", oneLine(outputPath).c_str());
        return false;
    }
    std::printf("%s was generated successfully\n", oneLine(outputPath).c_str());
    return true;
}

Bin2Hex::Bin2Hex(ArgumentList arguments) : Command(std::move(arguments)) {}

Bin2Hex::~Bin2Hex() = default;

bool Bin2Hex::init() {
    m_format = EHexAddrDw1;
    m_baseAddress = 0;
    return true;
}

bool Bin2Hex::run() {
    const size_t count = argumentCount();
    if (count < 3 || count > 5) {
        std::printf("Invalid arguments!\n");
        return false;
    }
    m_inputPath = argument(1);
    m_outputPath = argument(2);
    if (count > 3) {
        const std::string name = argument(3);
        if (!hexFormatFromName(name, m_format)) {
            std::printf("Unknown format %s\n", oneLine(name).c_str());
            return false;
        }
    }
    if (count > 4) m_baseAddress = uint32_t(std::strtoul(argument(4).c_str(), nullptr, 16));
    return convertBinary(m_inputPath, m_outputPath, m_format, m_baseAddress);
}
