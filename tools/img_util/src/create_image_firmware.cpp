// Firmware preparation of create_image: loading application binaries (or
// the firmware of an existing boot image), digests, encryption under the
// DEK, and command containers.
#include "create_image.h"

#include "container.h"
#include "firmware_source.h"
#include "input_file.h"
#include "output_file.h"
#include "string_utils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The builder's digest id for an entry's hash type; 0 without a hash.
int digestIdOf(uint8_t hashType)
{
    return hashType == BootImage::kHashSha256 ? DIGEST_ID_SHA256 : hashType == BootImage::kHashSm3 ? DIGEST_ID_SM3 : 0;
}

// Load addresses up to here are on-chip memories: an extracted firmware for
// them follows the head area wherever the descriptor put it.
constexpr uint32_t kOnChipAddressLimit = 0x20000000;

// The first bytes of a file, zero-filled to the probe size; false when the
// file cannot be read.
bool readProbe(int fd, uint8_t (&head)[BootImage::kProbeSize], size_t &length)
{
    std::memset(head, 0, sizeof head);
    const long long n = readFully(fd, head, sizeof head);
    if (n < 0) {
        return false;
    }
    length = static_cast<size_t>(n);
    return true;
}

// Finds the header in the probe and reads it; false for anything that does
// not describe one to four firmwares whose entries lie inside the probe.
bool probeHeader(const uint8_t *head, size_t length, uint32_t &offset, boot_image_hdr_t &header)
{
    if (!BootImage::findBootHeader(head, BootImage::kProbeSize, offset) || offset >= length ||
        !BootImage::parse(head + offset, length - offset, header)) {
        return false;
    }
    const size_t entriesEnd =
        offset + BootImage::kBootHeaderSize + size_t(header.fw_count) * BootImage::kFirmwareInfoSize;
    return header.fw_count >= 1 && header.fw_count <= DESCRIPTOR_MAX_FIRMWARES && entriesEnd <= length;
}

}  // namespace

bool is_boot_image_file(const std::string &path)
{
    int fd = -1;
    const bool opened = openRegularFile(path, &fd, nullptr) == EInputOpen::Opened;
    FdCloser closer(fd);
    uint8_t head[BootImage::kProbeSize];
    size_t length = 0;
    uint32_t offset = 0;
    boot_image_hdr_t header;
    return opened && readProbe(fd, head, length) && probeHeader(head, length, offset, header);
}

bool locateFirmwareInImage(const std::string &imagePath, size_t index, firmware_info_t &entry, uint64_t &dataAt)
{
    int fd = -1;
    uint64_t fileSize = 0;
    const bool opened = openRegularFile(imagePath, &fd, &fileSize) == EInputOpen::Opened;
    FdCloser closer(fd);
    uint8_t head[BootImage::kProbeSize];
    size_t length = 0;
    uint32_t headerOffset = 0;
    boot_image_hdr_t header;
    if (!opened || !readProbe(fd, head, length) ||
        !probeHeader(head, length, headerOffset, header)) {
        std::printf("Cannot read the boot image %s\n", oneLine(imagePath).c_str());
        return false;
    }
    if (index >= header.fw_count) {
        index = 0;
    }
    const size_t entryAt = headerOffset + BootImage::kBootHeaderSize + index * BootImage::kFirmwareInfoSize;
    if (!BootImage::parse(head + entryAt, length - entryAt, entry)) {
        return false;
    }
    // Exactly the firmware's own bytes: what follows it (further firmwares,
    // the CRC trailer) belongs to the image, not to this firmware.
    dataAt = uint64_t(headerOffset) + entry.offset;
    if (entry.size == 0 || dataAt + entry.size > fileSize) {
        std::printf("Firmware %zu of %s lies outside the file\n", index, oneLine(imagePath).c_str());
        return false;
    }
    return true;
}

bool CreateImage::prepareFirmware()
{
    std::printf("Handling FW... \n");
    for (size_t i = 0; i < m_desc.firmwares.size(); ++i) {
        FirmwareDescriptor &fw = m_desc.firmwares[i];
        firmware_info_t &entry = m_entries[i];
        entry = firmware_info_t();
        if (!fw.autoOffset) {
            entry.offset = fw.offset;
        }
        entry.hash_type = fw.hashType;
        entry.encrypted = (fw.hashType != BootImage::kHashNone && fw.isEncrypted) ? 1 : 0;
        const bool ok = fw.fwType == FIRMWARE_TYPE_COMMAND_SEQUENCE ? prepareCommandSequence(i, entry)
                                                                     : prepareApplication(i, entry);
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool CreateImage::prepareApplication(size_t index, firmware_info_t &entry)
{
    FirmwareDescriptor &fw = m_desc.firmwares[index];
    auto source = std::make_unique<FirmwareSource>();
    if (!fw.binaryPath.empty() && is_boot_image_file(fw.binaryPath)) {
        std::printf("FW[%d] is a bootable image, extracting the raw application binary\n", static_cast<int>(index));
        // Read from inside the image: the extracted firmware may be
        // plaintext that is about to be encrypted, so no file of it is made.
        uint64_t dataAt = 0;
        if (!locateFirmwareInImage(fw.binaryPath, index, entry, dataAt)) {
            return false;
        }
        if (!source->openRange(fw.binaryPath, dataAt, entry.size)) {
            std::printf("\nCannot load the firmware binary of FW[%d]\n", static_cast<int>(index));
            return false;
        }
        const uint32_t extractedOffset = entry.offset;
        // An on-chip firmware follows the head area; one for external
        // memory keeps the offset the descriptor gives it.
        fw.autoOffset = entry.load_addr <= kOnChipAddressLimit;
        if (!fw.autoOffset && fw.offset == 0) {
            std::printf("FW[%d] runs from 0x%08x and needs an explicit offset in the descriptor\n",
                        static_cast<int>(index), entry.load_addr);
        }
        entry.offset = fw.autoOffset ? 0 : fw.offset;
        std::printf("Overwrite the firmware info with the values extracted from image: %s\n", oneLine(fw.binaryPath).c_str());
        std::printf("  offset:       0x%08x\n", extractedOffset);
        std::printf("  size:         0x%08x\n", entry.size);
        std::printf("  load address: 0x%08x\n", entry.load_addr);
        std::printf("  entry point:  0x%08x\n\n", entry.entry_point);
    } else if (!source->openFile(fw.binaryPath)) {
        std::printf("\nCannot load the firmware binary of FW[%d]\n", static_cast<int>(index));
        return false;
    }

    entry.load_addr = fw.loadAddr;
    entry.entry_point = fw.entryPoint;
    entry.fw_type = BootImage::kFirmwareTypeApplication;
    entry.fw_type_high = 0;
    entry.hash_type = fw.hashType;
    entry.encrypted = (fw.hashType != BootImage::kHashNone && fw.isEncrypted) ? 1 : 0;
    std::memset(entry.digest, 0, sizeof entry.digest);
    if (source->size() > 0xFFFFFFFFu) {
        std::printf("FW[%d] is larger than 4 GiB\n", static_cast<int>(index));
        return false;
    }
    entry.size = static_cast<uint32_t>(source->size());

    const int digestId = digestIdOf(fw.hashType);
    if (digestId != 0) {
        const DigestOps *ops = digest_ops_for_id(digestId);
        size_t digestLength = 0;
        const auto digest = [&](uint8_t *data, size_t length) { return ops->update(m_crypto.get(), data, length); };
        if (!ops || !ops->init(m_crypto.get()) || !source->forEachPiece(digest) ||
            !ops->final(m_crypto.get(), entry.digest, &digestLength)) {
            std::printf("Failed to compute the digest of FW[%d]\n", static_cast<int>(index));
            return false;
        }
    }
    m_sources[index] = std::move(source);
    if (!fw.isEncrypted) {
        return true;
    }
    if (!m_desc.hasFwBlob) {
        std::printf("The FW Blob infformation is required if the firmware needs to be encrypted\n");
        return false;
    }
    // The IV is taken from the digest and the entry can only flag encryption
    // next to a hash type: without one the device could not decrypt.
    if (digestId == 0) {
        std::printf("FW[%d] is encrypted, which needs a hash type (sha256 or sm3)\n", static_cast<int>(index));
        return false;
    }
    return true;
}

bool CreateImage::streamApplication(size_t index, const std::function<bool(const uint8_t *, size_t)> &sink)
{
    const firmware_info_t &entry = m_entries[index];
    FirmwareSource &source = *m_sources[index];
    if (!entry.encrypted) {
        return source.forEachPiece([&](uint8_t *data, size_t length) { return sink(data, length); });
    }
    // CBC over the whole firmware, piece by piece: each piece continues
    // the chain from the last cipher block of the one before.
    const FwBlobInfo &blob = m_desc.fwBlob;
    const bool aes = digestIdOf(entry.hash_type) == DIGEST_ID_SHA256;
    if (aes) {
        aes_set_key(m_crypto.get(), blob.dek, static_cast<int>(blob.kekLength * 8));
    } else {
        sm4_set_key(m_crypto.get(), blob.dek);
    }
    uint8_t iv[CRYPTO_BLOCK_SIZE];
    std::memcpy(iv, entry.digest, sizeof iv);
    bool encrypted = true;
    const auto encrypt = [&](uint8_t *data, size_t length) {
        encrypted = (aes ? aes_cbc_crypt(m_crypto.get(), true, length, iv, data, data)
                         : sm4_cbc_crypt(m_crypto.get(), true, length, iv, data, data)) == CRYPTO_SUCCESS;
        if (!encrypted) {
            return false;
        }
        std::memcpy(iv, data + length - CRYPTO_BLOCK_SIZE, sizeof iv);
        return sink(data, length);
    };
    const bool ok = source.forEachPiece(encrypt);
    std::memset(iv, 0, sizeof iv);
    if (!encrypted) {
        std::printf("Failed to encrypt FW[%d]\n", static_cast<int>(index));
    }
    return ok;
}

bool CreateImage::prepareCommandSequence(size_t index, firmware_info_t &entry)
{
    FirmwareDescriptor &fw = m_desc.firmwares[index];
    if (fw.isEncrypted && !m_desc.hasFwBlob) {
        std::printf("The FW Blob infformation is required if the command container needs to be encrypted");
        return false;
    }
    // The nodes are chained by their digests, so a container always has
    // one; SHA-256 unless the descriptor chose SM3.
    if (fw.hashType == BootImage::kHashNone) {
        std::printf("FW[%d] is a command sequence without a hash type, sha256 is used\n", static_cast<int>(index));
        fw.hashType = BootImage::kHashSha256;
    }
    ContainerKeySet keys;
    keys.encrypt = fw.isEncrypted;
    if (m_desc.hasFwBlob) {
        std::memcpy(keys.dek, m_desc.fwBlob.dek, sizeof keys.dek);
        keys.dekLength = m_desc.fwBlob.kekLength;
        keys.algorithm = m_desc.fwBlob.algorithm;
    }
    keys.digestId = fw.hashType == BootImage::kHashSm3 ? DIGEST_ID_SM3 : DIGEST_ID_SHA256;
    CryptoBuffer container;
    CryptoBuffer firstDigest;
    const bool built = makeCommandContainer(fw.commands, keys, container, firstDigest);
    std::memset(keys.dek, 0, sizeof keys.dek);
    if (!built) {
        std::printf("Failed to generate command container\n");
        return false;
    }
    entry.fw_type = BootImage::kFirmwareTypeCommandContainer;
    entry.hash_type = fw.hashType;
    entry.encrypted = fw.isEncrypted ? 1 : 0;
    entry.size = static_cast<uint32_t>(container.size());
    std::memset(entry.digest, 0, sizeof entry.digest);
    std::memcpy(entry.digest, firstDigest.data(), std::min(firstDigest.size(), sizeof entry.digest));
    fw.data.swap(container);
    return true;
}
