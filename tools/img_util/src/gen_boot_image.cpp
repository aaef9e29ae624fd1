#include "gen_boot_image.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "input_file.h"
#include "output_file.h"
#include "string_utils.h"

namespace {

// The firmware files, opened before anything is written.
class FirmwareInputs {
public:
    ~FirmwareInputs() {
        for (const int fd : m_fds)
            if (fd >= 0) ::close(fd);
    }
    // Only a regular file has a size the entry can state and an end that
    // comes: a pipe's data would follow an entry of size 0, a FIFO would
    // hold the run, a device such as /dev/zero would fill the disk.
    bool open(const PlainImageSpec& spec) {
        for (uint32_t i = 0; i < spec.fwCount; ++i) {
            if (!openInputFile(spec.fwPaths[i], &m_fds[i], &m_sizes[i], "Failed to open %s\n"))
                return false;
            if (m_sizes[i] > 0xFFFFFFFFull) {
                std::printf("%s is too large for a boot image\n", oneLine(spec.fwPaths[i]).c_str());
                return false;
            }
        }
        return true;
    }
    int fd(uint32_t i) const { return m_fds[i]; }
    uint64_t size(uint32_t i) const { return m_sizes[i]; }

private:
    int m_fds[2] = {-1, -1};
    uint64_t m_sizes[2] = {};
};

// The data is written in order, each firmware at its offset or, when the
// offset lies behind what is written already, straight after it, where the
// entry would no longer point. Such offsets are refused.
bool offsetsAreTrue(const PlainImageSpec& spec, const FirmwareInputs& inputs, uint32_t headLength) {
    uint64_t end = headLength;
    for (uint32_t i = 0; i < spec.fwCount; ++i) {
        const uint32_t offset = spec.entries[i].offset;
        if (offset < headLength) {
            std::printf("fw[%d] offset 0x%08x lies inside the head area, which ends at 0x%08x\n", int(i), offset,
                        headLength);
            return false;
        }
        if (offset < end) {
            std::printf("fw[%d] offset 0x%08x lies before the end of fw[%d] at 0x%08llx\n", int(i), offset,
                        int(i) - 1, static_cast<unsigned long long>(end));
            return false;
        }
        end = uint64_t(offset) + inputs.size(i);
    }
    return true;
}

uint32_t headLengthOf(const PlainImageSpec& spec) {
    return uint32_t(BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize * spec.fwCount);
}

}  // namespace

std::vector<ImagePart> plainImageLayout(const PlainImageSpec& spec, const uint64_t sizes[2]) {
    const uint64_t headerAt = spec.headerOffset;
    std::vector<ImagePart> parts{
        {formatString("header offset 0x%08x", spec.headerOffset), headerAt, headLengthOf(spec)}};
    for (uint32_t i = 0; i < spec.fwCount && i < 2; ++i) {
        const uint32_t offset = spec.entries[i].offset;
        parts.push_back({formatString("fw[%u] offset 0x%08x", i, offset), headerAt + offset, sizes[i]});
    }
    return parts;
}

bool writeBootImage(PlainImageSpec& spec) {
    for (uint32_t i = 0; i < spec.fwCount; ++i) {
        if (isSameFile(spec.fwPaths[i], spec.outputPath)) {
            std::printf("Refusing to write %s: it is the input file\n", oneLine(spec.outputPath).c_str());
            return false;
        }
    }
    FirmwareInputs inputs;
    if (!inputs.open(spec)) return false;
    const uint32_t headLength = headLengthOf(spec);
    if (!offsetsAreTrue(spec, inputs, headLength)) return false;
    const uint64_t sizes[2] = {inputs.size(0), inputs.size(1)};
    if (!endsWithin4GiB(plainImageLayout(spec, sizes))) return false;

    OutputFile out;
    if (!out.open(spec.outputPath)) {
        std::printf("Failed to create %s\n", oneLine(spec.outputPath).c_str());
        return false;
    }
    auto writeFailed = [&]() {
        out.abort();
        std::printf("Failed to write %s\n", oneLine(spec.outputPath).c_str());
        return false;
    };
    if (!out.writeFill(0x00, spec.headerOffset)) return writeFailed();

    spec.header.tag = BootImage::kBootHeaderTag;
    spec.header.version = BootImage::kRecordVersion;
    spec.header.length = uint16_t(headLength);
    spec.header.fw_count = uint8_t(spec.fwCount);
    for (uint32_t i = 0; i < spec.fwCount; ++i) {
        spec.entries[i].size = uint32_t(inputs.size(i));
        spec.entries[i].fw_type_high = uint8_t(i);
    }
    std::vector<uint8_t> head(headLength);
    BootImage::serialize(spec.header, head.data());
    for (uint32_t i = 0; i < spec.fwCount; ++i)
        BootImage::serialize(spec.entries[i], head.data() + BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize * i);
    if (!out.write(head.data(), head.size())) return writeFailed();

    // Positions count from the header, like the offsets in the entries.
    uint64_t position = headLength;
    std::vector<uint8_t> buffer(256 * 1024);
    for (uint32_t i = 0; i < spec.fwCount; ++i) {
        if (!out.writeFill(0x00, spec.entries[i].offset - position)) return writeFailed();
        std::printf("Processing FW %d...\n", int(i));
        // Exactly the size the entry states: a file that grows meanwhile
        // adds nothing, one that shrinks fails the run.
        for (uint64_t left = inputs.size(i); left > 0;) {
            const size_t piece = size_t(std::min<uint64_t>(left, buffer.size()));
            if (readFully(inputs.fd(i), buffer.data(), piece) != static_cast<long long>(piece)) {
                out.abort();
                std::printf("Failed to read %s\n", oneLine(spec.fwPaths[i]).c_str());
                return false;
            }
            if (!out.write(buffer.data(), piece)) return writeFailed();
            left -= piece;
        }
        position = uint64_t(spec.entries[i].offset) + inputs.size(i);
    }
    if (!out.commit()) {
        std::printf("Failed to write %s\n", oneLine(spec.outputPath).c_str());
        return false;
    }
    std::printf("Done!\n");
    return true;
}

GenBootImage::GenBootImage(ArgumentList arguments) : Command(std::move(arguments)) {}

GenBootImage::~GenBootImage() = default;

bool GenBootImage::init() {
    m_fwCount = 0;
    m_headerOffset = 0;
    return true;
}

namespace {
// A value of a 32-bit field; one that does not fit is refused rather than cut
// to its low bits, which would put the data somewhere else than asked.
bool readHexField(const std::string& text, const std::string& name, uint32_t& value) {
    if (parseHexPrefix(text, value)) return true;
    std::printf("%s %s does not fit in 32 bits\n", name.c_str(), oneLine(text).c_str());
    return false;
}

// Reads up to two hexadecimal values of a comma-separated list; pieces beyond
// the second are ignored and missing ones stay 0. False at a value that does
// not fit.
bool readHexPair(const std::string& text, uint32_t values[2], const char* name) {
    const std::vector<std::string> pieces = splitString(text, ',');
    for (size_t i = 0; i < pieces.size() && i < 2; ++i) {
        const std::string field = "fw[" + std::to_string(i) + "] " + name;
        if (!readHexField(pieces[i], field, values[i])) return false;
        std::printf("%s is 0x%08x\n", field.c_str(), values[i]);
    }
    return true;
}
}  // namespace

bool GenBootImage::run() {
    const size_t count = argumentCount();
    if (count < 5 || count > 7) {
        std::printf("Invalid parameters\n");
        return false;
    }
    const std::vector<std::string> paths = splitString(argument(1), ',');
    m_fwCount = paths.size() > 1 ? 2 : 1;
    for (size_t i = 0; i < paths.size() && i < 2; ++i) {
        m_fwPath[i] = paths[i];
        std::printf("fw[%d] path is %s\n", int(i), oneLine(m_fwPath[i]).c_str());
    }
    m_outputPath = argument(2);
    std::printf("boot image path is %s\n", oneLine(m_outputPath).c_str());
    if (!readHexPair(argument(3), m_offset, "offset") || !readHexPair(argument(4), m_loadAddr, "load addr"))
        return false;
    if (count > 5 && !readHexPair(argument(5), m_entry, "entry")) return false;
    if (count > 6 && !readHexField(argument(6), "header offset", m_headerOffset)) return false;

    PlainImageSpec spec;
    spec.fwCount = m_fwCount;
    spec.headerOffset = m_headerOffset;
    spec.outputPath = m_outputPath;
    for (uint32_t i = 0; i < 2; ++i) {
        spec.fwPaths[i] = m_fwPath[i];
        spec.entries[i].offset = m_offset[i];
        spec.entries[i].load_addr = m_loadAddr[i];
        spec.entries[i].entry_point = m_entry[i];
    }
    return writeBootImage(spec);
}
