// The create_image command: its run sequence, the preparation of the head
// area and the summary it prints.
#include "create_image.h"

#include "crypto_keys.h"
#include "firmware_source.h"
#include "input_file.h"
#include "output_file.h"
#include "string_utils.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstring>

namespace {

// Frees the tree however the run ends.
struct JsonTree {
    // Stays null when the parse fails; cJSON_Delete accepts null, so the destructor needs no test.
    cJSON *root = nullptr;
    ~JsonTree() { cJSON_Delete(root); }
};

}  // namespace

CreateImage::CreateImage(ArgumentList arguments) : Command(std::move(arguments)) {}

// Frees what a run that stopped in init() left behind; after a completed run everything is already
// released and this second cleanup finds nothing to do.
CreateImage::~CreateImage() { cleanup(); }

// Puts the object back to its starting state, so one instance can run more than once. Returns
// false when the crypto context cannot be set up; the context object then stays in m_crypto until
// the next cleanup().
bool CreateImage::init()
{
    // Must come before m_desc is replaced: cleanup() wipes the key bytes inside the old descriptor
    // and hands the old crypto context to crypto_ctx_free, which needs m_crypto still in place.
    cleanup();
    m_desc = ImageDescriptor();
    m_header = boot_image_hdr_t();
    m_entries.clear();
    m_sources.clear();
    m_deviceConfig.clear();
    m_srkTable.clear();
    m_srkHash.clear();
    m_signatureBlock.clear();
    m_outputPath = DESCRIPTOR_DEFAULT_OUTPUT_PATH;
    m_crypto = std::make_unique<CryptoContext>();
    return crypto_ctx_init(m_crypto.get());
}

// Releases what a run holds and can be called repeatedly, since every step also works on members
// that are already empty. m_header, m_entries and m_outputPath are left alone and only reset by
// init(). The FW blob goes away here, so anything that prints it has to run earlier.
void CreateImage::cleanup()
{
    m_text.clear();
    m_text.shrink_to_fit();
    if (m_crypto) {
        crypto_ctx_free(m_crypto.get());
        m_crypto.reset();
    }
    // Key material and firmware data do not outlive the run.
    for (FirmwareDescriptor &fw : m_desc.firmwares) {
        // Swapping with an empty vector gives the memory back at once; clear() would keep the
        // capacity allocated.
        std::vector<uint8_t>().swap(fw.data);
        fw.commands.clear();
    }
    std::memset(m_desc.fwBlob.dek, 0, sizeof m_desc.fwBlob.dek);
    std::memset(m_desc.fwBlob.blobKey, 0, sizeof m_desc.fwBlob.blobKey);
    std::memset(m_desc.fwBlob.blobKek, 0, sizeof m_desc.fwBlob.blobKek);
    m_fwBlob.clear();
    m_sources.clear();
    m_tempDir.reset();
}

// Creates the folder on first use and returns the same one afterwards. m_tempDir owns it, so the
// pointer is good only until cleanup(). A failed creation is kept too: later calls in the same run
// print the message again and return null without another attempt.
const CryptoTempDir *CreateImage::privateFolder()
{
    if (!m_tempDir) {
        m_tempDir = std::make_unique<CryptoTempDir>();
    }
    if (!m_tempDir->valid()) {
        std::printf("Cannot create a private temporary folder\n");
        return nullptr;
    }
    return m_tempDir.get();
}

// Runs the steps as one else-if chain, where the first that fails skips all later ones and both
// outcomes meet at the flush and cleanup() below. The order matters: parsing fills the paths that
// checkInputs() examines, and that check comes before prepareImage() and writeImage().
bool CreateImage::run()
{
    if (argumentCount() < 2) {
        std::printf("Invalid Argument count\n");
        return false;
    }
    if (!init()) {
        std::printf("Cannot create the crypto context\n");
        return false;
    }
    // Folders a killed run could not remove go now.
    CryptoTempDir::removeAbandoned();
    bool ok = false;
    if (!readDescriptorFile()) {
        std::printf("Read %s failed\n", oneLine(argument(1)).c_str());
    } else if (!parseDescriptor()) {
        // The JSON syntax message, when it was one, has been printed already.
    } else if (!checkInputs()) {
        // The refused path has been named.
    } else if (!prepareImage()) {
        std::printf("Failed to prepare an image\n");
    } else if (!writeImage()) {
        std::printf("Failed to created image %s\n", oneLine(m_outputPath).c_str());
    } else {
        // Has to precede cleanup(), which empties the m_fwBlob dumped here.
        printBriefInfo();
        ok = true;
    }
    std::fflush(stdout);
    cleanup();
    return ok;
}

bool CreateImage::readDescriptorFile()
{
    return readRegularFile(argument(1), InputBounds::kDescriptorBytes, m_text) == EInputRead::Read;
}

// Collects the paths the run takes its input from, for checkInputs(). Optional paths are added
// only when set, and duplicates are harmless because each would merely be checked twice.
std::vector<std::string> CreateImage::inputPaths() const
{
    std::vector<std::string> paths{argument(1)};
    for (const FirmwareDescriptor &fw : m_desc.firmwares) {
        // A command sequence takes its data from its commands, so binaryPath is not looked at for
        // it; commands with inline words name no file.
        if (fw.fwType == FIRMWARE_TYPE_COMMAND_SEQUENCE) {
            for (const ContainerCommand &command : fw.commands) {
                if (!command.inlineData && !command.filePath.empty()) {
                    paths.push_back(command.filePath);
                }
            }
        } else if (!fw.binaryPath.empty()) {
            paths.push_back(fw.binaryPath);
        }
    }
    paths.insert(paths.end(), m_desc.wakeupPaths.begin(), m_desc.wakeupPaths.end());
    // A copy, so the signing certificate can be appended without changing the descriptor's list of
    // root keys.
    std::vector<std::string> certificates = m_desc.rootKeyPaths;
    if (!m_desc.signingKeyPath.empty()) {
        certificates.push_back(m_desc.signingKeyPath);
    }
    for (const std::string &certificate : certificates) {
        paths.push_back(certificate);
        // The descriptor names only the certificate. The private key's path is derived from it and
        // listed as well, so the output cannot replace the key file either; an empty result adds
        // nothing.
        const std::string key = private_key_path_from_cert(certificate);
        if (!key.empty()) {
            paths.push_back(key);
        }
    }
    if (m_desc.hasUserData && !m_desc.userDataPath.empty()) {
        paths.push_back(m_desc.userDataPath);
    }
    return paths;
}

// Needs m_desc and m_outputPath as parseDescriptor() left them. A path that does not exist passes
// the first loop, which refuses only things that exist and are not regular files.
bool CreateImage::checkInputs() const
{
    const std::vector<std::string> paths = inputPaths();
    for (const std::string &path : paths) {
        if (existsButNotRegular(path)) {
            printNotRegularFile(path);
            return false;
        }
    }
    // Compared by device and inode, so a link or another spelling of an
    // input is caught too; the output is replaced only after everything is
    // read, but an input overwritten by its own image is lost all the same.
    for (const std::string &path : paths) {
        if (isSameFile(path, m_outputPath)) {
            std::printf("Refusing to write %s: it is the input file\n", oneLine(m_outputPath).c_str());
            return false;
        }
    }
    return true;
}

// Turns m_text into m_desc. The JSON tree is deleted on return, so nothing kept in m_desc may
// point into it.
bool CreateImage::parseDescriptor()
{
    const char *end = nullptr;
    JsonTree tree;
    // The last argument, false, lets text follow the JSON value without an error. On a syntax
    // error `end` points into m_text at the place where parsing stopped, so m_text must stay
    // unchanged until the message is printed.
    tree.root = cJSON_ParseWithLengthOpts(m_text.c_str(), m_text.size(), &end, false);
    if (!tree.root) {
        std::printf("Error before :[%s]\n", oneLine(end ? end : "").c_str());
        return false;
    }
    DescriptorParser parser(m_arguments, m_crypto.get());
    if (!parser.parseDescriptor(tree.root, m_desc)) {
        std::printf("Parsing %s failed\n", oneLine(argument(1)).c_str());
        return false;
    }
    // Taken over only after the whole descriptor parsed; until then the default path from init()
    // stands.
    m_outputPath = m_desc.outputPath;
    return true;
}

// Builds the head area and the firmware entries in memory. Each block's size feeds the offsets of
// what follows it, so the device configuration comes first, then the header offsets, and the
// firmware offsets only once the entry sizes and the final header length are known.
bool CreateImage::prepareImage()
{
    if (!((m_desc.hasBootHeader && m_desc.hasFirmwareInfo) || m_desc.hasUserData)) {
        std::printf("Lack of the following information:\n============================\n");
        if (!m_desc.hasBootHeader) {
            std::printf("Image Header\n");
        }
        if (!m_desc.hasFirmwareInfo) {
            std::printf("Firmware Info\n");
        }
        return false;
    }
    if (!m_desc.hasBootHeader) {
        return true;  // user data only
    }

    // Built before the header fields are set, because the signature block's offset depends on the
    // size of this block.
    if (m_desc.hasDeviceConfig || !m_desc.deviceConfigEntries.empty()) {
        if (!buildDeviceConfigBlock()) {
            return false;
        }
    }
    const size_t count = m_desc.firmwares.size();
    const size_t entriesEnd = BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize * count;
    m_header = m_desc.header;
    m_header.fw_count = static_cast<uint8_t>(count);
    m_header.length = static_cast<uint16_t>(entriesEnd);
    m_header.dev_cfg_offset = m_deviceConfig.empty() ? 0 : static_cast<uint16_t>(entriesEnd);
    // The signature block directly follows the device configuration. If the entries ended at 0x110
    // and the configuration took 0x40 bytes, dev_cfg_offset would be 0x110 and sig_block_offset
    // 0x150. Zero in either field means the block is absent.
    m_header.sig_block_offset = signedImage() ? static_cast<uint16_t>(entriesEnd + m_deviceConfig.size()) : 0;
    m_entries.assign(count, firmware_info_t());
    m_sources.clear();
    m_sources.resize(count);

    if (signedImage() && !buildSrkTable()) {
        return false;
    }
    if (!buildFwBlob()) {
        return false;
    }
    if (!prepareFirmware()) {
        return false;
    }
    // Up to here the length covers only the header and the entries. The configuration has to be
    // added before assignFirmwareOffsets(), which places the first automatic firmware at this
    // length.
    m_header.length = static_cast<uint16_t>(m_header.length + m_deviceConfig.size());
    if (signedImage()) {
        return buildSignatureBlock();
    }
    // Without a signature block an FW blob can only live at a fixed offset;
    // encrypted data whose key is nowhere in the image could never be run.
    if (m_desc.hasFwBlob && !m_desc.fwBlob.atFixedOffset) {
        for (const firmware_info_t &entry : m_entries) {
            if (entry.encrypted) {
                std::printf("An unsigned image has no signature block for the FW Blob, "
                            "give the blob a fixed offset in blob_location\n");
                return false;
            }
        }
    }
    return assignFirmwareOffsets();
}

// Gives each firmware with an automatic offset the place right after the one before it, counted
// from the header's start. With a length of 0x1000 and a first firmware of 0x2000 bytes, a second
// automatic one lands at 0x3000. A firmware with a fixed offset keeps it, and later automatic ones
// continue from its end.
bool CreateImage::assignFirmwareOffsets()
{
    uint64_t position = m_header.length;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const FirmwareDescriptor &fw = m_desc.firmwares[i];
        firmware_info_t &entry = m_entries[i];
        if (fw.autoOffset) {
            // The entry would record the offset cut to 32 bits, which points
            // back into what lies before: refuse before anything is written.
            if (position > 0xFFFFFFFFu) {
                // An entry at 0xFFFFF000 of 0x2000 bytes ends at 0x100001000, so this prints
                // 0x00001000 as expected and 0x100001000 as actual.
                std::printf("Firmware region in the image was overlapped, expected:0x%08llx, actual:0x%08llx\n",
                            static_cast<unsigned long long>(position & 0xFFFFFFFFu),
                            static_cast<unsigned long long>(position));
                return false;
            }
            entry.offset = static_cast<uint32_t>(position);
        }
        // Widened before the addition, since a 32-bit sum would wrap and get past the check above.
        position = uint64_t(entry.offset) + entry.size;
    }
    // Every size is known now (firmwares are read to the size their files
    // had when opened), so the whole layout is checked before anything of
    // the image is written.
    return endsWithin4GiB(imageParts());
}

// Lists the image's pieces with absolute start and size, each with a label naming the descriptor
// field that placed it. User data is not among them, and without a boot header the list is empty.
std::vector<ImagePart> CreateImage::imageParts() const
{
    std::vector<ImagePart> parts;
    if (!m_desc.hasBootHeader) {
        return parts;
    }
    if (m_desc.hasFlashConfig) {
        parts.push_back({formatString("flash_cfg offset 0x%08x", m_desc.flashConfigOffset), m_desc.flashConfigOffset,
                         BootImage::kFlashConfigSize});
    }
    if (m_desc.hasFwBlob && m_desc.fwBlob.atFixedOffset) {
        parts.push_back({formatString("fwblob_info blob_location 0x%08x", m_desc.fwBlob.fixedOffset),
                         m_desc.fwBlob.fixedOffset, m_fwBlob.size()});
    }
    const uint64_t headerAt = m_desc.headerOffset;
    parts.push_back({formatString("header offset 0x%08x", m_desc.headerOffset), headerAt,
                     BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize * m_entries.size() +
                         m_deviceConfig.size() + m_signatureBlock.size()});
    uint64_t firmwaresEnd = 0;
    bool withCrc = false;
    for (size_t i = 0; i < m_entries.size() && i < m_desc.firmwares.size(); ++i) {
        const FirmwareDescriptor &fw = m_desc.firmwares[i];
        const firmware_info_t &entry = m_entries[i];
        const std::string field = fw.autoOffset
                                      ? formatString("firmware_info[%zu] offset auto (0x%08x)", i, entry.offset)
                                      : formatString("firmware_info[%zu] offset 0x%08x", i, entry.offset);
        // Entry offsets count from the header, so its own offset is added: with the header at
        // 0x1000, an entry at 0x2000 of 0x800 bytes occupies 0x3000 to 0x3800.
        parts.push_back({field, headerAt + entry.offset, entry.size});
        // Overwritten on each pass, so the trailer below is placed after the last listed firmware,
        // and there is one trailer however many firmwares ask for a CRC.
        firmwaresEnd = partEnd(parts.back());
        withCrc = withCrc || fw.computeCrc;
    }
    if (withCrc) {
        parts.push_back({"the CRC trailer (compute_crc)", firmwaresEnd, BootImage::kCrcTrailerSize});
    }
    if (m_desc.hasExip) {
        // The EXIP pass may move the image up by a gap behind its key blob
        // area; the image itself must at least fit at the memory base, and
        // the writer checks the exact end before it creates the output.
        parts.push_back({formatString("exip_image_info mem_base_addr 0x%08x", m_desc.exip.memBaseAddr),
                         m_desc.exip.memBaseAddr, layoutEnd(parts)});
    }
    return parts;
}

// Joins the configuration entries in descriptor order and wraps them into m_deviceConfig. On
// failure m_deviceConfig is left empty; on success the source entries are dropped, as only the
// finished block is used from then on.
bool CreateImage::buildDeviceConfigBlock()
{
    std::vector<uint8_t> joined;
    for (const DeviceConfigEntry &entry : m_desc.deviceConfigEntries) {
        joined.insert(joined.end(), entry.bytes.begin(), entry.bytes.end());
    }
    size_t total = BootImage::kDeviceConfigHeadSize + joined.size();
    // The size is worked out here, padding included, for the limit test and the message. A total
    // of 20 leaves 4 over a multiple of 8 and so counts one padding entry; 24 counts none.
    if (total % 8 != 0) {
        total += BootImage::kPaddingEntrySize;
    }
    if (total > BootImage::kDeviceConfigMaxSize ||
        !BootImage::buildDeviceConfigBlock(joined, m_deviceConfig)) {
        std::printf("the configuration data exceeds allow 4KB space, current size is %d\n", static_cast<int>(total));
        m_deviceConfig.clear();
        return false;
    }
    m_desc.deviceConfigEntries.clear();
    return true;
}

// Lays the pieces end to end with no gaps. This order has to match dev_cfg_offset and
// sig_block_offset as prepareImage() computed them, and the sum of the sizes is what imageParts()
// counts for the header part.
std::vector<uint8_t> CreateImage::serializeHead() const
{
    std::vector<uint8_t> head(BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize * m_entries.size());
    BootImage::serialize(m_header, head.data());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        BootImage::serialize(m_entries[i],
                             head.data() + BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize * i);
    }
    head.insert(head.end(), m_deviceConfig.begin(), m_deviceConfig.end());
    head.insert(head.end(), m_signatureBlock.begin(), m_signatureBlock.end());
    return head;
}

void CreateImage::printBriefInfo() const
{
    if (!m_desc.hasBootHeader) {
        return;
    }
    std::printf("\nBrief Boot Image Info\n");
    std::printf("--------------------------------------------\n");
    std::printf("Header:\n");
    std::printf("    Length : 0x%x\n", m_header.length);
    std::printf("    FW Count : %d\n", m_header.fw_count);
    if (m_header.dev_cfg_offset != 0) {
        std::printf("    Device Config Block Offset : 0x%0x\n", m_header.dev_cfg_offset);
    }
    std::printf("    Signature Block Offset : 0x%x\n", m_header.sig_block_offset);
    std::printf("Firmware Info:\n");
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const firmware_info_t &entry = m_entries[i];
        std::printf("    Firmware [%d] Info:\n", static_cast<int>(i));
        std::printf("    Size = 0x%x\n", entry.size);
        std::printf("    is_encrypted = %s\n", entry.encrypted ? "Encrypted" : "Plaintext");
        if (entry.fw_type == BootImage::kFirmwareTypeApplication) {
            std::printf("    FW Type: Application\n");
            std::printf("    Load Address = 0x%x\n", entry.load_addr);
            std::printf("    Entry Point = 0x%x\n", entry.entry_point);
        } else {
            std::printf("    FW Type: Command Container\n");
        }
        if (entry.hash_type != BootImage::kHashNone) {
            std::printf("    HASH digest is enabled\n");
        }
    }
    // The loop reads eight 32-bit words, hence the 32-byte minimum.
    if (m_header.sig_block_offset != 0 && m_srkHash.size() >= 32) {
        std::printf("\nSRK_HASH:[");
        for (size_t word = 0; word < 8; ++word) {
            std::printf("0x%08X%c", BootImage::getLe32(m_srkHash.data() + 4 * word), word < 7 ? ',' : ']');
        }
        std::printf("\n");
    }
    if (m_desc.hasFwBlob) {
        std::printf("FW Blob Info:\n");
        if (m_desc.fwBlob.atFixedOffset) {
            std::printf("FW Blob is at fixed offset 0x%x\n", m_desc.fwBlob.fixedOffset);
        } else {
            std::printf("FW Blob is after the signature block\n");
        }
        printHexDump(m_fwBlob.data(), m_fwBlob.size(), 1);
    }
}

// Prints 16 bytes per line behind their offset, in groups of `unit` bytes; a unit other than 2 or
// 4 is treated as 1. An empty buffer gives just the closing blank line.
void printHexDump(const uint8_t *data, size_t length, int unit)
{
    if (unit != 2 && unit != 4) {
        unit = 1;
    }
    const char *offsetFormat = hex_offset_format(length);
    for (size_t line = 0; line < length; line += 16) {
        // The format is chosen from the total length and must consume exactly one unsigned int.
        std::printf(offsetFormat, static_cast<unsigned>(line));
        const size_t end = line + 16 < length ? line + 16 : length;
        // Testing i + unit keeps a wide read inside the data. With 18 bytes and unit 4, the second
        // line shows its offset but no value, because only 2 bytes remain.
        for (size_t i = line; i + unit <= end; i += unit) {
            if (unit == 1) {
                std::printf("%02X ", data[i]);
            } else if (unit == 2) {
                std::printf("%04X ", BootImage::getLe16(data + i));
            } else {
                std::printf("0x%08X ", BootImage::getLe32(data + i));
            }
        }
        std::printf("\n");
    }
    std::printf("\n");
}

// A null title prints as an empty line.
void printTitledHexDump(const char *title, const uint8_t *data, size_t length, int unit)
{
    std::printf("%s\n", title ? title : "");
    std::printf("%s\n", std::string(71, '-').c_str());
    printHexDump(data, length, unit);
}
