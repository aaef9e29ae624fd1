// Feeds arbitrary text to the image descriptor parser, then loads what the
// accepted descriptors name as create_image would: firmware binaries (plain
// or boot images to extract from), and the command sequences, data files
// included, through the command container builder. Nothing is written.
//
// The fuzzer works in a private folder holding a few small files and a
// folder, so paths in the inputs reach real files of every kind; the
// wakeup check reads its binary while the descriptor is parsed.
#include "container.h"
#include "create_image.h"
#include "crypto_files.h"
#include "descriptor.h"
#include "firmware_source.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string g_folder;

void writeFile(const std::string &name, const std::vector<uint8_t> &bytes)
{
    write_buffer_to_file(bytes, g_folder + "/" + name);
}

void removeFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
}

// The private folder with its files, made once and entered.
bool enterPrivateFolder()
{
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kvn-descriptor-fuzz-XXXXXX";
    if (!::mkdtemp(&pattern[0])) {
        return false;
    }
    g_folder = pattern;
    std::atexit(removeFolder);

    std::vector<uint8_t> small(100);
    for (size_t i = 0; i < small.size(); ++i) {
        small[i] = uint8_t(i * 7);
    }
    writeFile("a.bin", small);
    writeFile("fuzz-extra.bin", small);
    writeFile("data.bin", std::vector<uint8_t>(small.begin(), small.begin() + 64));
    writeFile("wakeup.bin", std::vector<uint8_t>(1000, 0x5A));
    writeFile("empty.bin", {});
    // A boot image with one firmware of 16 bytes behind its head area.
    std::vector<uint8_t> boot(8192 + 16, 0);
    boot_image_hdr_t header;
    header.length = BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize;
    header.fw_count = 1;
    firmware_info_t entry;
    entry.offset = 8192;
    entry.size = 16;
    entry.load_addr = 0x80000000;
    BootImage::serialize(header, boot.data());
    BootImage::serialize(entry, boot.data() + BootImage::kBootHeaderSize);
    writeFile("boot.bin", boot);
    ::mkdir((g_folder + "/dir").c_str(), 0700);
    return ::chdir(g_folder.c_str()) == 0;
}

void loadFirmware(const FirmwareDescriptor &fw, size_t index)
{
    FirmwareSource source;
    firmware_info_t entry;
    uint64_t dataAt = 0;
    const bool opened = is_boot_image_file(fw.binaryPath)
                            ? locateFirmwareInImage(fw.binaryPath, index, entry, dataAt) &&
                                  source.openRange(fw.binaryPath, dataAt, entry.size)
                            : source.openFile(fw.binaryPath);
    if (opened) {
        source.forEachPiece([](uint8_t *, size_t) { return true; });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CryptoContext crypto;
    static const bool ready = crypto_ctx_init(&crypto) && enterPrivateFolder();
    if (!ready) {
        return 0;
    }
    DescriptorParser parser({"create_image", "fuzz.json", "fuzz-extra.bin", "dir"}, &crypto);
    ImageDescriptor descriptor;
    if (!parser.parseDescriptorText(reinterpret_cast<const char *>(data), size, descriptor)) {
        return 0;
    }
    for (size_t i = 0; i < descriptor.firmwares.size(); ++i) {
        const FirmwareDescriptor &fw = descriptor.firmwares[i];
        if (fw.fwType != FIRMWARE_TYPE_COMMAND_SEQUENCE) {
            loadFirmware(fw, i);
            continue;
        }
        ContainerKeySet keys;
        keys.digestId = fw.hashType == BootImage::kHashSm3 ? DIGEST_ID_SM3 : DIGEST_ID_SHA256;
        keys.encrypt = fw.isEncrypted && descriptor.hasFwBlob;
        keys.algorithm = descriptor.fwBlob.algorithm;
        keys.dekLength = descriptor.fwBlob.kekLength;
        std::copy(descriptor.fwBlob.dek, descriptor.fwBlob.dek + sizeof keys.dek, keys.dek);
        CryptoBuffer container;
        CryptoBuffer digest;
        build_command_container(fw.commands, keys, container, digest);
    }
    return 0;
}
