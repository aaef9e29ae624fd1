// Writing the image of create_image: the parts in file order with their
// fills, the CRC trailer, the EXIP pass and EXIP-encrypted user data.
#include "create_image.h"

#include "crc32.h"
#include "exip.h"
#include "output_file.h"
#include "string_utils.h"

#include <cstdio>
#include <unistd.h>

namespace {

// What messages call the image that still has to pass through the EXIP
// writer; the file itself has no name.
constexpr const char *kExipInputName = "temp_file_for_exip_img.bin";

}  // namespace

bool CreateImage::writeBootImageFile(OutputFile &out, const std::string &path)
{
    uint64_t position = 0;  // from the start of the file
    // Fills up to `target`; a part that would start behind what is already
    // written would overwrite it, which is an error rather than a shift.
    auto placeAt = [&](uint64_t target, uint8_t fill, const char *what) {
        if (target < position) {
            std::printf("%s region in the image was overlapped, expected:0x%08llx, actual:0x%08llx\n", what,
                        static_cast<unsigned long long>(target), static_cast<unsigned long long>(position));
            return false;
        }
        if (!out.writeFill(fill, target - position)) {
            return false;
        }
        position = target;
        return true;
    };
    auto put = [&](const uint8_t *data, size_t size) {
        position += size;
        return out.write(data, size);
    };

    if (m_desc.hasFlashConfig) {
        uint8_t block[BootImage::kFlashConfigSize];
        BootImage::serialize(m_desc.flashConfig, block);
        if (!placeAt(m_desc.flashConfigOffset, 0x00, "Flash Config") || !put(block, sizeof block)) {
            return false;
        }
    }
    if (m_desc.hasFwBlob && m_desc.fwBlob.atFixedOffset) {
        if (!placeAt(m_desc.fwBlob.fixedOffset, 0x00, "FW Blob") || !put(m_fwBlob.data(), m_fwBlob.size())) {
            return false;
        }
    }
    if (!placeAt(m_desc.headerOffset, 0xFF, "Image Header")) {
        return false;
    }
    const uint64_t headerAt = m_desc.headerOffset;
    const std::vector<uint8_t> head = serializeHead();
    if (!put(head.data(), head.size())) {
        std::printf("Failed to write file : %s\n", oneLine(path).c_str());
        return false;
    }

    Crc32 crc;
    bool withCrc = false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const FirmwareDescriptor &fw = m_desc.firmwares[i];
        const firmware_info_t &entry = m_entries[i];
        const uint64_t target = headerAt + entry.offset;
        if (target < position) {
            std::printf("Firmware region in the image was overlapped, expected:0x%08x, actual:0x%08llx\n",
                        entry.offset, static_cast<unsigned long long>(position - headerAt));
            return false;
        }
        if (!placeAt(target, 0x00, "Firmware")) {
            std::printf("Failed to write file : %s\n", oneLine(path).c_str());
            return false;
        }
        // The CRC is taken from each piece as it goes out, while the piece
        // is still in the cache.
        bool written = true;
        const auto sink = [&](const uint8_t *data, size_t size) {
            if (fw.computeCrc) {
                crc.update(data, size);
            }
            written = put(data, size);
            return written;
        };
        const bool streamed = m_sources[i] ? streamApplication(i, sink) : sink(fw.data.data(), fw.data.size());
        if (!streamed) {
            if (!written) {
                std::printf("Failed to write file : %s\n", oneLine(path).c_str());
            }
            return false;
        }
        withCrc = withCrc || fw.computeCrc;
    }
    if (withCrc) {
        uint8_t trailer[BootImage::kCrcTrailerSize];
        BootImage::putLe32(trailer, crc.final());
        if (!put(trailer, sizeof trailer)) {
            std::printf("Failed to write file : %s\n", oneLine(path).c_str());
            return false;
        }
    }
    if (!out.commit()) {
        std::printf("Failed to write file : %s\n", oneLine(path).c_str());
        return false;
    }
    return true;
}

bool CreateImage::writeImage()
{
    if (m_desc.hasBootHeader) {
        OutputFile out;
        if (!m_desc.hasExip) {
            if (!out.open(m_outputPath)) {
                std::printf("Failed to write file : %s\n", oneLine(m_outputPath).c_str());
                return false;
            }
            return writeBootImageFile(out, m_outputPath);
        }
        // The image before encryption is plaintext the user wants encrypted:
        // it never gets a name, so nothing of it outlives the process.
        const CryptoTempDir *folder = privateFolder();
        if (!folder) {
            return false;
        }
        if (!out.openScratch(folder->path())) {
            std::printf("Failed to write file : %s\n", kExipInputName);
            return false;
        }
        if (!writeBootImageFile(out, kExipInputName) || ::lseek(out.fd(), 0, SEEK_SET) != 0) {
            return false;
        }
        ExipConfig config = m_desc.exip;
        config.inputPath = kExipInputName;
        config.outputPath = m_outputPath;
        config.memBaseName = "exip_image_info mem_base_addr";
        const int code = generate_exip_image(config, out.fd());
        out.abort();
        if (code != EXIP_OK) {
            std::printf("Failed to create %s, error code=%x\n", oneLine(m_outputPath).c_str(), static_cast<unsigned>(code));
            return false;
        }
        std::printf("%s was created successfully\n", oneLine(m_outputPath).c_str());
        return true;
    }
    if (m_desc.hasUserData && m_desc.hasExip) {
        ExipConfig config = m_desc.exip;
        config.hasExplicitOffset = true;
        config.offset = m_desc.userDataOffset;
        config.inputPath = m_desc.userDataPath;
        config.outputPath = m_outputPath;
        config.memBaseName = "exip_image_info mem_base_addr";
        config.offsetName = "user_data offset";
        const int code = generate_exip_image(config);
        if (code != EXIP_OK) {
            std::printf("Failed to create %s, error code=%x\n", oneLine(m_outputPath).c_str(), static_cast<unsigned>(code));
            return false;
        }
        return true;
    }
    std::printf("No Operation is required\n");
    return true;
}
