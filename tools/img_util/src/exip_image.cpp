// Writing an EXIP image: key blob area, layout by input kind, and the input
// streamed through the address-driven cipher.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "exip.h"
#include "image_extent.h"
#include "input_file.h"
#include "output_file.h"
#include "string_utils.h"

namespace {

constexpr size_t kHeadSize = 8192;       // enough to recognise every layout
constexpr size_t kChunkSize = 1u << 20;  // large buffered I/O
constexpr uint16_t kFlashConfigTag = 0xFCF9;
constexpr uint8_t kBootHeaderTag = 0xBF;
constexpr uint32_t kFlashConfigOffset = 0x400;
constexpr uint32_t kBootHeaderOffset = 0x1000;

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Where the input goes in the output: the first input byte copied, and the
// output position at which copying starts (the gap behind the key blob
// area is 0x00).
struct Layout {
    size_t inputSkip = 0;
    uint32_t startPosition = 0;
};

bool chooseLayout(const uint8_t head[kHeadSize], Layout& layout) {
    if (le32(head) >> 16 == kFlashConfigTag) {
        layout = {0, kFlashConfigOffset};
    } else if (le32(head + kFlashConfigOffset) >> 16 == kFlashConfigTag) {
        layout = {EXIP_KEY_BLOB_AREA_SIZE, EXIP_KEY_BLOB_AREA_SIZE};
    } else if (head[0] == kBootHeaderTag) {
        layout = {0, kBootHeaderOffset};
    } else if (head[kBootHeaderOffset] == kBootHeaderTag) {
        layout = {EXIP_KEY_BLOB_AREA_SIZE, EXIP_KEY_BLOB_AREA_SIZE};
    } else {
        return false;
    }
    return true;
}

}  // namespace

int generate_exip_image(const ExipConfig& config) {
    int fd = -1;
    if (!openInputFile(config.inputPath, &fd, nullptr, "Failed to open %s\r\n"))
        return EXIP_ERR_IO;
    FdCloser closer(fd);
    return generate_exip_image(config, fd);
}

int generate_exip_image(const ExipConfig& config, int inputFd) {
    const char* inputPath = config.inputPath.c_str();
    const char* outputPath = config.outputPath.c_str();

    uint8_t blobArea[EXIP_KEY_BLOB_AREA_SIZE] = {};
    if (!config.hasExplicitOffset && !exip_build_key_blob_area(config, blobArea)) return EXIP_ERR_IO;

    ExipEncryptor encryptor(config);
    if (!encryptor.ok()) return EXIP_ERR_IO;

    if (isSameFile(inputFd, config.outputPath)) {
        printf("Refusing to write %s over its own input\r\n", oneLine(outputPath).c_str());
        return EXIP_ERR_IO;
    }

    // What is read is what was measured: a file that grows meanwhile adds
    // nothing behind the end that was checked.
    struct stat st {};
    const off_t at = ::lseek(inputFd, 0, SEEK_CUR);
    if (::fstat(inputFd, &st) != 0 || at < 0) {
        printf("Failed to read %s\r\n", oneLine(inputPath).c_str());
        return EXIP_ERR_IO;
    }
    const uint64_t inputSize = st.st_size > at ? uint64_t(st.st_size - at) : 0;

    uint8_t head[kHeadSize] = {};
    const long long headRead = readFully(inputFd, head, size_t(std::min<uint64_t>(kHeadSize, inputSize)));
    if (headRead < 0) {
        printf("Failed to read %s\r\n", oneLine(inputPath).c_str());
        return EXIP_ERR_IO;
    }
    const size_t headLength = size_t(headRead);

    Layout layout;
    if (config.hasExplicitOffset) {
        layout.startPosition = config.offset;
    } else if (!chooseLayout(head, layout)) {
        printf("%s holds no boot header or flash configuration block\r\n", oneLine(inputPath).c_str());
        return EXIP_ERR_LAYOUT;
    }

    // Output position p is memory address memBaseAddr + p (user data starts
    // at its offset): every byte must have an address below 4 GiB, or the
    // counters of its blocks would wrap back to address 0. Padding never
    // passes 4 GiB, which is a multiple of the block size.
    const uint64_t copied = inputSize > layout.inputSkip ? inputSize - layout.inputSkip : 0;
    const ImagePart whole =
        config.hasExplicitOffset
            ? ImagePart{config.offsetName + formatString(" 0x%08x at ", config.offset) + config.memBaseName +
                            formatString(" 0x%08x", config.memBaseAddr),
                        uint64_t(config.memBaseAddr) + config.offset, copied}
            : ImagePart{config.memBaseName + formatString(" 0x%08x", config.memBaseAddr), config.memBaseAddr,
                        layout.startPosition + copied};
    if (!endsWithin4GiB({whole}, "EXIP image")) return EXIP_ERR_EXTENT;

    OutputFile output;
    if (!output.open(config.outputPath)) {
        printf("Failed to open %s\r\n", oneLine(outputPath).c_str());
        return EXIP_ERR_IO;
    }
    auto writeFailed = [&]() {
        output.abort();
        printf("Failed to write %s\r\n", oneLine(outputPath).c_str());
        return EXIP_ERR_IO;
    };

    if (!config.hasExplicitOffset) {
        if (!output.write(blobArea, sizeof blobArea) ||
            !output.writeFill(0x00, layout.startPosition - EXIP_KEY_BLOB_AREA_SIZE)) {
            return writeFailed();
        }
    }

    uint32_t address = config.memBaseAddr + layout.startPosition;
    bool wroteData = false;
    auto emit = [&](uint8_t* data, size_t length) {
        if (!encryptor.apply(data, address, length)) return false;
        output.commitSpace(length);
        address += uint32_t(length);
        wroteData = wroteData || length > 0;
        return true;
    };
    auto cipherFailed = [&]() {
        output.abort();
        printf("Failed to encrypt %s\r\n", oneLine(inputPath).c_str());
        return EXIP_ERR_IO;
    };

    // The bytes already read for the layout check come first; the rest is
    // read straight into the output buffer and encrypted there.
    uint64_t left = copied;
    if (layout.inputSkip < headLength) {
        const size_t n = headLength - layout.inputSkip;
        uint8_t* space = reinterpret_cast<uint8_t*>(output.reserve(n));
        std::memcpy(space, head + layout.inputSkip, n);
        if (!emit(space, n)) return cipherFailed();
        left -= n;
    }
    while (left > 0) {
        const size_t want = size_t(std::min<uint64_t>(kChunkSize, left));
        uint8_t* space = reinterpret_cast<uint8_t*>(output.reserve(want));
        const long long n = readFully(inputFd, space, want);
        if (n < 0) {
            output.abort();
            printf("Failed to read %s\r\n", oneLine(inputPath).c_str());
            return EXIP_ERR_IO;
        }
        if (!emit(space, size_t(n))) return cipherFailed();
        if (output.failed()) return writeFailed();
        left -= uint64_t(n);
        if (size_t(n) < want) break;  // the file got shorter: it ends here
    }

    // An encrypted block is always written whole: a last block cut short by
    // the end of the input is completed with 0x00 before encryption.
    if (wroteData) {
        const size_t pad = encryptor.paddedLength(address - 1, 1) - 1;
        if (pad > 0) {
            uint8_t tail[16] = {};
            if (!encryptor.apply(tail, address, pad)) return cipherFailed();
            if (!output.write(tail, pad)) return writeFailed();
        }
    }

    if (!output.commit()) {
        printf("Failed to write %s\r\n", oneLine(outputPath).c_str());
        return EXIP_ERR_IO;
    }
    exip_print_summary(config);
    return EXIP_OK;
}
