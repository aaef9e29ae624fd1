#include "gen_boot_image.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "input_file.h"
#include "output_file.h"
#include "string_utils.h"

uint64_t fileSize(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st;
    const uint64_t size = (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ? uint64_t(st.st_size) : 0;
    ::close(fd);
    return size;
}

bool writeBootImage(PlainImageSpec& spec) {
    // Streams such as pipes are read as they come; a folder has nothing to read.
    for (uint32_t i = 0; i < spec.fwCount; ++i) {
        if (isFolder(spec.fwPaths[i])) {
            printNotRegularFile(spec.fwPaths[i]);
            return false;
        }
    }
    for (uint32_t i = 0; i < spec.fwCount; ++i) {
        if (isSameFile(spec.fwPaths[i], spec.outputPath)) {
            std::printf("Refusing to write %s: it is the input file\n", spec.outputPath.c_str());
            return false;
        }
    }
    OutputFile out;
    if (!out.open(spec.outputPath)) {
        std::printf("Failed to create %s\n", spec.outputPath.c_str());
        return false;
    }
    // A failed write ends the run at once: an endless input would otherwise
    // be read for ever into a file that can take no more.
    auto writeFailed = [&]() {
        out.abort();
        std::printf("Failed to write %s\n", spec.outputPath.c_str());
        return false;
    };
    if (!out.writeFill(0x00, spec.headerOffset)) return writeFailed();

    const uint32_t headLength = uint32_t(BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize * spec.fwCount);
    spec.header.tag = BootImage::kBootHeaderTag;
    spec.header.version = BootImage::kRecordVersion;
    spec.header.length = uint16_t(headLength);
    spec.header.fw_count = uint8_t(spec.fwCount);
    for (uint32_t i = 0; i < spec.fwCount; ++i) {
        const uint64_t size = fileSize(spec.fwPaths[i]);
        if (size > 0xFFFFFFFFull) {
            std::printf("%s is too large for a boot image\n", spec.fwPaths[i].c_str());
            return false;
        }
        spec.entries[i].size = uint32_t(size);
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
        if (position < spec.entries[i].offset) {
            if (!out.writeFill(0x00, spec.entries[i].offset - position)) return writeFailed();
            position = spec.entries[i].offset;
        }
        const int in = ::open(spec.fwPaths[i].c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            std::printf("Failed to open %s\n", spec.fwPaths[i].c_str());
            return false;
        }
        std::printf("Processing FW %d...\n", int(i));
        for (;;) {
            const long long n = readFully(in, buffer.data(), buffer.size());
            if (n < 0) {
                ::close(in);
                std::printf("Failed to read %s\n", spec.fwPaths[i].c_str());
                return false;
            }
            if (!out.write(buffer.data(), size_t(n))) {
                ::close(in);
                return writeFailed();
            }
            position += uint64_t(n);
            if (size_t(n) < buffer.size()) break;
        }
        ::close(in);
    }
    if (!out.commit()) {
        std::printf("Failed to write %s\n", spec.outputPath.c_str());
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
// Reads up to two hexadecimal values of a comma-separated list; pieces beyond
// the second are ignored and missing ones stay 0.
void readHexPair(const std::string& text, uint32_t values[2], const char* format) {
    const std::vector<std::string> pieces = splitString(text, ',');
    for (size_t i = 0; i < pieces.size() && i < 2; ++i) {
        values[i] = parseHexPrefix(pieces[i]);
        std::printf(format, int(i), values[i]);
    }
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
        std::printf("fw[%d] path is %s\n", int(i), m_fwPath[i].c_str());
    }
    m_outputPath = argument(2);
    std::printf("boot image path is %s\n", m_outputPath.c_str());
    readHexPair(argument(3), m_offset, "fw[%d] offset is 0x%08x\n");
    readHexPair(argument(4), m_loadAddr, "fw[%d] load addr is 0x%08x\n");
    if (count > 5) readHexPair(argument(5), m_entry, "fw[%d] entry is 0x%08x\n");
    if (count > 6) m_headerOffset = parseHexPrefix(argument(6));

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
