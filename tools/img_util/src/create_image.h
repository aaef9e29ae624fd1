// "create_image": builds a complete boot image from an image descriptor -
// firmwares (loaded, extracted from existing boot images, hashed, encrypted,
// or built into command containers), the device configuration block, the
// SRK table, the FW blob record and the signature block - writes it with its
// CRC trailer, optionally encrypts it for execute-in-place, or EXIP-encrypts
// a user-data binary instead. Prints a brief summary whose SRK hash line the
// image editor reads.
//
// No plaintext is left on disk: an image that still has to pass through the
// EXIP writer lives in a nameless file inside a private temporary folder
// (removed on every path, interruptions included), firmwares extracted from
// boot images are read from inside them, and the output appears under its
// name only when it is complete.
//
// An application firmware is read in pieces twice, never whole: once for its
// digest, then once more to encrypt it (under that digest as IV), take the
// CRC and write it, each piece while it is in the cache.
#ifndef KVN_IMG_CREATE_IMAGE_H
#define KVN_IMG_CREATE_IMAGE_H

#include "boot_image.h"
#include "command.h"
#include "crypto_utils.h"
#include "descriptor.h"
#include "image_extent.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// True when the file is a boot image by the header-locating rules: a header
// is found and it describes one to four firmwares.
bool is_boot_image_file(const std::string &path);

// Finds firmware `index` of the boot image `imagePath` (entry 0 when the
// image has fewer firmwares): hands out its entry and where its data starts
// in the file. False (with a message) when the image cannot be read or the
// entry points outside the file.
bool locateFirmwareInImage(const std::string &imagePath, size_t index, firmware_info_t &entry, uint64_t &dataAt);

// Lines of 16 bytes led by their offset; unit 1 prints bytes ("%02X "),
// unit 2 16-bit words ("%04X "), unit 4 32-bit words ("0x%08X "), all read
// little-endian. One more line end at the end.
void printHexDump(const uint8_t *data, size_t length, int unit);
// The title and a line of 71 dashes, then printHexDump.
void printTitledHexDump(const char *title, const uint8_t *data, size_t length, int unit);

class FirmwareSource;
class OutputFile;

class CreateImage : public Command {
public:
    explicit CreateImage(ArgumentList arguments);
    // create_image <descriptor_path> [further arguments for "@N" references]
    bool run() override;
    ~CreateImage() override;
    bool init() override;

    bool readDescriptorFile();
    bool parseDescriptor();
    bool prepareImage();
    bool buildDeviceConfigBlock();
    bool buildSrkTable();
    bool buildFwBlob();
    bool prepareFirmware();
    bool buildSignatureBlock();
    bool writeImage();
    void printBriefInfo() const;
    void cleanup();

    // What the steps produced, for callers that inspect a build.
    const ImageDescriptor &descriptor() const { return m_desc; }
    const boot_image_hdr_t &header() const { return m_header; }
    const std::vector<firmware_info_t> &entries() const { return m_entries; }
    const CryptoBuffer &srkHash() const { return m_srkHash; }
    // The parts of the boot image in the order they are written, at their
    // file offsets: flash configuration, FW blob at its fixed offset, head
    // area, each firmware, CRC trailer; with EXIP also the whole image at
    // the XPI memory base. Complete once prepareImage has succeeded.
    std::vector<ImagePart> imageParts() const;

private:
    bool signedImage() const { return m_header.signature_type != BootImage::kSignatureNone; }
    // The boot header, the firmware entries and the device configuration
    // block as they stand, followed by the signature block when there is one.
    std::vector<uint8_t> serializeHead() const;
    // The last step of the layout. False (with the overlap message) when an
    // automatic offset would pass what the 32-bit offset field of an entry
    // can hold, and (naming the part) when a part of the image would end
    // past 4 GiB.
    bool assignFirmwareOffsets();
    // Every file the run reads must be a regular file, and none of them may
    // be the output.
    bool checkInputs() const;
    std::vector<std::string> inputPaths() const;
    bool prepareApplication(size_t index, firmware_info_t &entry);
    bool prepareCommandSequence(size_t index, firmware_info_t &entry);
    // Hands the prepared application firmware `index` to `sink` in pieces,
    // encrypted when its entry says so.
    bool streamApplication(size_t index, const std::function<bool(const uint8_t *, size_t)> &sink);
    bool writeBootImageFile(OutputFile &out, const std::string &path);
    // Created on first use; holds the image that still has to pass through
    // the EXIP writer.
    const CryptoTempDir *privateFolder();

    ImageDescriptor m_desc;
    std::string m_text;
    std::unique_ptr<CryptoContext> m_crypto;
    std::unique_ptr<CryptoTempDir> m_tempDir;

    boot_image_hdr_t m_header;
    std::vector<firmware_info_t> m_entries;
    // Per firmware: the data of an application, read again when it is
    // written; empty for a command container, whose data is built in memory.
    std::vector<std::unique_ptr<FirmwareSource>> m_sources;
    std::vector<uint8_t> m_deviceConfig;     // whole block, at most 4096 bytes
    std::vector<uint8_t> m_srkTable;         // at most SRK_TABLE_MAX_SIZE bytes
    CryptoBuffer m_srkHash;                  // the table's digest, 32 bytes
    CryptoBuffer m_fwBlob;                   // FW blob record
    std::vector<uint8_t> m_signatureBlock;   // complete, image signature included
    std::string m_outputPath;
};

#endif  // KVN_IMG_CREATE_IMAGE_H
