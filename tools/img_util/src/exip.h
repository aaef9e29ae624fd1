// EXIP images: boot images (or user-data binaries) whose execute-in-place
// regions are encrypted with AES-128 in counter mode, each region under its
// own key and nonce, with a key blob area at the front that carries each
// region's key, nonce and bounds wrapped under a key-encryption key (KEK).
//
// The encryption of a byte depends only on its memory address, so an image
// can be encrypted in one run or in pieces at their addresses with the same
// result.
#ifndef KVN_IMG_EXIP_H
#define KVN_IMG_EXIP_H

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int EXIP_MAX_CONTEXTS = 4;
constexpr size_t EXIP_KEK_SIZE = 16;
constexpr size_t EXIP_KEY_SIZE = 16;
constexpr size_t EXIP_NONCE_SIZE = 8;
constexpr size_t EXIP_CONTEXT_ENTRY_SIZE = 64;
constexpr size_t EXIP_KEY_BLOB_AREA_SIZE = EXIP_CONTEXT_ENTRY_SIZE * EXIP_MAX_CONTEXTS;  // 256
constexpr uint32_t EXIP_REGION_ALIGN = 0x400;

// Results of generate_exip_image.
enum EExipResult : int {
    EXIP_OK = 0,
    EXIP_ERR_IO = -2,      // output not creatable, input not readable, write failed
    EXIP_ERR_LAYOUT = -3,  // boot-image input without a recognised layout
    EXIP_ERR_EXTENT = -4,  // the image would end past the 32-bit address space
};

// One encrypted region. An unused context has start and end 0.
struct ExipContext {
    uint8_t nonce[EXIP_NONCE_SIZE] = {};
    uint8_t key[EXIP_KEY_SIZE] = {};
    uint32_t start = 0;  // 1 KB aligned
    uint32_t end = 0;    // inclusive, low ten bits set
    uint32_t flags = 0;  // never set
};

struct ExipConfig {
    uint32_t memBaseAddr = 0;      // XPI memory base: address of the output's first byte
    bool hasExplicitOffset = false;  // user data: no key blob area, positions start at `offset`
    uint32_t offset = 0;
    std::string inputPath;
    std::string outputPath;
    uint8_t kek[EXIP_KEK_SIZE] = {};
    uint32_t regionCount = 0;
    ExipContext contexts[EXIP_MAX_CONTEXTS];
    // How messages name the memory base and the offset: the command line
    // and the descriptor call them differently.
    std::string memBaseName = "xpi_mem_base_addr";
    std::string offsetName = "offset";
};

// Writes the EXIP image described by `config` and prints the summary.
// Returns EXIP_OK, EXIP_ERR_IO, EXIP_ERR_LAYOUT or EXIP_ERR_EXTENT. A failed
// run leaves no output file behind (the image is written beside the output
// and renamed), and an output naming the input file is refused before
// anything is written. The input is read up to the size it had when the
// run began.
int generate_exip_image(const ExipConfig& config);
// The same with the input already open (read from its current position);
// config.inputPath only names it in messages.
int generate_exip_image(const ExipConfig& config, int inputFd);

// Stores the region [start, start + length) as a context: the start rounded
// down to 1 KB, the end (start + length - 1) with its low ten bits set. False, leaving the context untouched, when the length is 0 or the
// region passes the end of the 32-bit address space.
bool exip_set_region(ExipContext& context, uint32_t start, uint32_t length);

// Parses "[start,length]" groups (hexadecimal, optional 0x) into the
// contexts of `config`, each with a random key and nonce, and stores the
// region count. Prints the reason and returns false on bad text.
bool parse_exip_regions(const std::string& text, ExipConfig& config);

// Parses exactly `digits` hexadecimal characters into digits / 2 bytes.
// Prints the reason and returns false on bad text.
bool parse_aes_key_hex(const std::string& text, size_t digits, uint8_t* out);

// Random bytes from a deterministic random bit generator seeded once per
// process from the system's entropy. False (with a message) on failure.
bool exip_random_bytes(uint8_t* out, size_t length);

// Builds the 256-byte key blob area: for each of the four contexts the
// wrapped key, nonce and bounds followed by 16 random bytes.
bool exip_build_key_blob_area(const ExipConfig& config, uint8_t out[EXIP_KEY_BLOB_AREA_SIZE]);

// The 40-byte plaintext of one key blob entry (key, nonce, translated start,
// translated end with bit 2 cleared, eight zero bytes).
void exip_context_plaintext(const ExipContext& context, uint8_t out[40]);

// Address as the decryption engine sees it: addresses above 0xAFFFFFFF are
// aliases 0x30000000 lower.
uint32_t exip_translate_address(uint32_t address);

// Counter block of the 16-byte block at `address` (rounded down to 16).
void exip_counter_block(const uint8_t nonce[EXIP_NONCE_SIZE], uint32_t address, uint8_t out[16]);

// Encrypts a chunk placed at `address` in place: every byte that lies in a
// region is encrypted under that region's key (the first matching context
// wins). When the chunk's last byte is encrypted and does not end a 16-byte
// block, the chunk is padded with 0x00 to the block's end (the buffer must
// hold 15 bytes more) and `length` grows accordingly; the caller writes
// `length` bytes. False only when the cipher fails.
bool exip_encrypt_chunk(const ExipConfig& config, uint8_t* chunk, uint32_t address, size_t& length);

// Prints the summary of a written image, the kek otp words line included.
void exip_print_summary(const ExipConfig& config);

uint32_t swap_bytes32(uint32_t value);

// Counter-mode encryption by address with the key schedules of all contexts
// prepared once; the workhorse behind exip_encrypt_chunk for long streams.
class ExipEncryptor {
public:
    explicit ExipEncryptor(const ExipConfig& config);
    ~ExipEncryptor();
    ExipEncryptor(const ExipEncryptor&) = delete;
    ExipEncryptor& operator=(const ExipEncryptor&) = delete;

    bool ok() const { return m_ok; }
    // Index of the context whose region holds `address`, or -1.
    int contextFor(uint32_t address) const;
    // XORs the key stream into every byte of [address, address + length)
    // that lies in a region. Addresses wrap at 4 GiB. False when the cipher
    // fails (the data is then unusable).
    bool apply(uint8_t* data, uint32_t address, size_t length) const;
    // Length to write for data ending at `address + length`: grown to the
    // end of the last 16-byte block when that block's bytes are encrypted.
    size_t paddedLength(uint32_t address, size_t length) const;

private:
    bool applyRun(int context, uint8_t* data, uint32_t address, size_t length) const;

    struct Impl;
    Impl* m_impl;
    bool m_ok = false;
};

#endif  // KVN_IMG_EXIP_H
