#pragma once
// Command container: the data of a firmware entry of type 1. A chain of
// nodes that tells the boot ROM to configure memories, write data, erase
// regions and reset. Each node but the last ends with a link holding the
// size, a last-node flag and the digest of the node after it, so the digest
// of the first node (stored in the firmware entry) covers the whole chain.
// With encryption every node is encrypted on its own, in CBC mode under the
// DEK with the first 16 bytes of its own plain digest as IV.

#include "crypto_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Node types of the container (first byte of a command node).
enum EContainerCommandType : uint8_t {
    CONTAINER_CMD_NONE = 0,
    CONTAINER_CMD_CONFIGURE_MEMORY = 3,
    CONTAINER_CMD_WRITE_MEMORY = 4,
    CONTAINER_CMD_ERASE_REGION = 7,
    CONTAINER_CMD_RESET = 8,
};

// Most inline data words one command carries.
constexpr size_t CONTAINER_MAX_INLINE_WORDS = 128;
// Most data bytes one node carries; write data is split into such chunks and
// configure-memory data must fit one node.
constexpr size_t CONTAINER_MAX_NODE_DATA = 256;
constexpr size_t CONTAINER_HEADER_NODE_SIZE = 128;
constexpr size_t CONTAINER_COMMAND_HEAD_SIZE = 16;
// Link head in front of the next node's digest.
constexpr size_t CONTAINER_LINK_HEAD_SIZE = 16;

// One command of a command sequence, in descriptor order.
struct ContainerCommand {
    uint8_t type = CONTAINER_CMD_NONE;
    uint32_t option = 0;        // reset option (at most 0xFF); 0 for the others
    bool hasMemoryId = false;   // configure, write and erase need one
    uint32_t memoryId = 0;
    uint32_t startAddress = 0;
    uint32_t length = 0;        // bytes: inline data length, or the erased region's size
    bool inlineData = false;    // data comes from `words` rather than `filePath`
    std::vector<uint32_t> words;  // at most CONTAINER_MAX_INLINE_WORDS
    std::string filePath;
};

// What encrypts and digests the nodes.
struct ContainerKeySet {
    bool encrypt = false;
    uint8_t dek[32] = {};
    size_t dekLength = 0;      // bytes: 16 or 32 for AES, at least 16 for SM4
    uint8_t algorithm = 0x33;  // 0x33 AES, 0x55 SM4
    int digestId = DIGEST_ID_SHA256;  // 23 SHA-256 or 28 SM3
};

// Builds the container. Returns CRYPTO_SUCCESS and fills `container` and
// `firstDigest` (the digest of the first node's plain bytes, exactly the
// digest's length). On failure both stay empty and a reason is printed:
// CRYPTO_ERR_ARGUMENT for an empty list, an unsupported digest or key, a
// command without its memory id or a region passing 4 GiB; the read status
// of a data file that cannot be read; CRYPTO_ERR_MEMORY for configure-memory
// data over 256 bytes or more inline words than a command holds;
// CRYPTO_FAILURE when the cipher refuses.
int build_command_container(const std::vector<ContainerCommand> &commands, const ContainerKeySet &keys,
                            CryptoBuffer &container, CryptoBuffer &firstDigest);

// build_command_container reduced to success or failure.
bool makeCommandContainer(const std::vector<ContainerCommand> &commands, const ContainerKeySet &keys,
                          CryptoBuffer &container, CryptoBuffer &firstDigest);

// Name of a command type as the descriptor spells it ("write-memory", ...).
const char *container_command_name(uint8_t type);
