/*
 * Turns a list of commands into one chained binary: a header node, then command nodes, where each
 * node except the last ends in a link holding the size and digest of its successor.
 * ContainerPlanner first turns the commands into sized nodes that only point at their data;
 * build_command_container then places and writes them all. A final pass runs from the last node to
 * the first, because a digest must be known before the link that stores it can be digested in
 * turn. The digest of the header node has no predecessor to hold it, so it is handed back to the
 * caller as the start of the chain.
 */
#include "container.h"

#include "boot_image.h"
#include "crypto_cipher.h"
#include "crypto_digest.h"
#include "crypto_files.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using BootImage::putLe16;
using BootImage::putLe32;

const char kContainerMagic[4] = {'C', 'C', 'v', '1'};
// Stored little-endian, so the bytes in the container are 00 00 01 56.
constexpr uint32_t kContainerVersionWord = 0x56010000;
const char kContainerName[] = "cmd container v1";
constexpr size_t kContainerNameOffset = 16;
constexpr size_t kContainerNameField = 48;
// A digest of any other length is refused while building, since the link has room for exactly this
// many bytes.
constexpr size_t kLinkDigestSize = 32;  // SHA-256 and SM3
constexpr size_t kLinkSize = CONTAINER_LINK_HEAD_SIZE + kLinkDigestSize;

// Zero stays 0, 20 becomes 32 and 32 stays 32.
size_t alignUp16(size_t v) { return (v + 15) & ~size_t(15); }

// One node before it is placed: its 16-byte command head fields and a view
// of its data (owned by the command list or by a file buffer kept alive for
// the whole build).
struct NodePlan {
    uint8_t type = 0;
    uint8_t flags = 0;
    // Both meanings share one word of the head: a reset stores its option here, the other commands
    // their memory id.
    uint32_t memoryIdOrOption = 0;
    uint32_t address = 0;
    // The value for the command head. For configure and write nodes it is the data length before
    // rounding, so padding is not counted; for an erase it is the size of the region.
    uint32_t length = 0;
    const uint8_t *data = nullptr;
    size_t dataLength = 0;
    size_t contentSize = 0;  // head + data rounded up to 16 (128 for the header node)
    size_t offset = 0;       // in the container
};

// Expands commands into nodes and owns the bytes those nodes point to, so it has to outlive the
// writing of the nodes. Plan once per object: nodes are appended and never cleared.
class ContainerPlanner {
public:
    // Node 0 is the header. Command i need not become node i + 1, because a write can be split
    // into several nodes; messages therefore use the command's index. The first failing command
    // ends the planning and its status is returned.
    int plan(const std::vector<ContainerCommand> &commands)
    {
        NodePlan header;
        header.contentSize = CONTAINER_HEADER_NODE_SIZE;
        m_nodes.push_back(header);
        for (size_t i = 0; i < commands.size(); ++i) {
            const int status = planCommand(commands[i], i);
            if (status != CRYPTO_SUCCESS) {
                return status;
            }
        }
        return CRYPTO_SUCCESS;
    }

    std::vector<NodePlan> &nodes() { return m_nodes; }

private:
    static bool needsMemoryId(uint8_t type)
    {
        return type == CONTAINER_CMD_CONFIGURE_MEMORY || type == CONTAINER_CMD_WRITE_MEMORY ||
               type == CONTAINER_CMD_ERASE_REGION;
    }

    // The data of a configure or write command: the inline words as bytes,
    // or the file (zero-filled to `alignment`; 0 reads the file as it is).
    int commandData(const ContainerCommand &command, size_t index, size_t alignment, const uint8_t *&data,
                    size_t &length)
    {
        // A fresh buffer per command, never reused, because nodes keep raw pointers into it.
        m_buffers.emplace_back();
        CryptoBuffer &buffer = m_buffers.back();
        if (command.inlineData) {
            if (command.words.size() > CONTAINER_MAX_INLINE_WORDS) {
                std::printf("Data words exceed %zu words in Command Sequence[%zu]\n", CONTAINER_MAX_INLINE_WORDS,
                            index);
                return CRYPTO_ERR_MEMORY;
            }
            // The alignment is not applied to inline words: three words give 12 bytes.
            buffer.resize(command.words.size() * 4);
            for (size_t w = 0; w < command.words.size(); ++w) {
                putLe32(buffer.data() + 4 * w, command.words[w]);
            }
        } else {
            const int status = alignment ? read_file_aligned(command.filePath, buffer, alignment)
                                         : read_file_range(command.filePath, buffer, 0, 0);
            if (status != CRYPTO_SUCCESS) {
                std::printf("\nCannot read the data file of Command Sequence[%zu]\n", index);
                return status;
            }
        }
        data = buffer.data();
        length = buffer.size();
        return CRYPTO_SUCCESS;
    }

    void addNode(NodePlan node)
    {
        // The 16-byte head is followed by padded data, so 20 data bytes give 16 + 32 = 48. The
        // pointer and the true length stay untouched, and the padding comes from the zero-filled
        // output.
        node.contentSize = CONTAINER_COMMAND_HEAD_SIZE + alignUp16(node.dataLength);
        m_nodes.push_back(node);
    }

    int planCommand(const ContainerCommand &command, size_t index)
    {
        if (needsMemoryId(command.type) && !command.hasMemoryId) {
            std::printf("Memory Id is missing for %s in Command Sequence[%zu]\n", container_command_name(command.type),
                        index);
            return CRYPTO_ERR_ARGUMENT;
        }
        NodePlan node;
        node.type = command.type;
        switch (command.type) {
        case CONTAINER_CMD_ERASE_REGION:
            node.flags = static_cast<uint8_t>(command.option);
            node.memoryIdOrOption = command.memoryId;
            // With any other option the address and length fields stay 0 in the node.
            if (command.option == 0) {
                node.address = command.startAddress;
                node.length = command.length;
            }
            addNode(node);
            return CRYPTO_SUCCESS;
        case CONTAINER_CMD_RESET:
            if (command.option > 0xFF) {
                std::printf("Reset option 0x%x exceeds 8 bits in Command Sequence[%zu]\n", command.option, index);
                return CRYPTO_ERR_ARGUMENT;
            }
            node.memoryIdOrOption = command.option;
            addNode(node);
            return CRYPTO_SUCCESS;
        case CONTAINER_CMD_CONFIGURE_MEMORY: {
            const int status = commandData(command, index, 0, node.data, node.dataLength);
            if (status != CRYPTO_SUCCESS) {
                return status;
            }
            if (node.dataLength > CONTAINER_MAX_NODE_DATA) {
                std::printf("Configuration data of %zu bytes exceeds the %zu-byte node limit in Command Sequence[%zu]\n",
                            node.dataLength, CONTAINER_MAX_NODE_DATA, index);
                return CRYPTO_ERR_MEMORY;
            }
            node.memoryIdOrOption = command.memoryId;
            node.length = static_cast<uint32_t>(node.dataLength);
            addNode(node);
            return CRYPTO_SUCCESS;
        }
        case CONTAINER_CMD_WRITE_MEMORY: {
            const uint8_t *data = nullptr;
            size_t length = 0;
            // Passing the node limit as alignment makes file data fill whole nodes; inline data
            // may leave a shorter last one.
            const int status = commandData(command, index, CONTAINER_MAX_NODE_DATA, data, length);
            if (status != CRYPTO_SUCCESS) {
                return status;
            }
            // Tests the last byte written, not the one after it: 16 bytes at 0xFFFFFFF0 end at
            // 0xFFFFFFFF and pass, 17 are refused. The sum is made in 64 bits so that it cannot
            // wrap. The check also keeps the chunk addresses below within 32 bits.
            if (length > 0 && uint64_t(command.startAddress) + length - 1 > 0xFFFFFFFFull) {
                std::printf("Data of %zu bytes at 0x%08x passes the end of the 32-bit address space in Command "
                            "Sequence[%zu]\n",
                            length, command.startAddress, index);
                return CRYPTO_ERR_ARGUMENT;
            }
            for (size_t done = 0; done < length; done += CONTAINER_MAX_NODE_DATA) {
                NodePlan chunk;
                chunk.type = CONTAINER_CMD_WRITE_MEMORY;
                chunk.memoryIdOrOption = command.memoryId;
                chunk.address = static_cast<uint32_t>(command.startAddress + done);
                chunk.data = data + done;
                chunk.dataLength = std::min(CONTAINER_MAX_NODE_DATA, length - done);
                chunk.length = static_cast<uint32_t>(chunk.dataLength);
                // Marks the last chunk of this command. Data of exactly two node limits gives
                // flags 0, then 1.
                chunk.flags = done + chunk.dataLength == length ? 1 : 0;
                addNode(chunk);
            }
            return CRYPTO_SUCCESS;
        }
        default:
            std::printf("Unsupported command type %u in Command Sequence[%zu]\n", unsigned(command.type), index);
            return CRYPTO_ERR_ARGUMENT;
        }
    }

    std::vector<NodePlan> m_nodes;
    // Growth of this outer vector must move the buffers without relocating their bytes, or the
    // data pointers in earlier nodes would dangle.
    std::vector<CryptoBuffer> m_buffers;
};

// Expects zeroed memory: the bytes between and after the fields are not written here. The name is
// copied with its terminating zero.
void writeHeaderNode(uint8_t *p)
{
    std::memcpy(p, kContainerMagic, sizeof kContainerMagic);
    putLe32(p + 4, kContainerVersionWord);
    std::memcpy(p + kContainerNameOffset, kContainerName, std::min(sizeof kContainerName, kContainerNameField));
}

// Bytes 1 and 3 of the head and the padding after the data are left as they are, so the target
// must already be zero.
void writeCommandNode(const NodePlan &node, uint8_t *p)
{
    p[0] = node.type;
    p[2] = node.flags;
    putLe32(p + 4, node.memoryIdOrOption);
    putLe32(p + 8, node.address);
    putLe32(p + 12, node.length);
    if (node.dataLength) {
        std::memcpy(p + CONTAINER_COMMAND_HEAD_SIZE, node.data, node.dataLength);
    }
}

// Without encryption the key is not looked at. Algorithm 0x33 takes AES keys of 16 or 32 bytes, so
// 24 is refused; any other value means SM4, which needs at least 16 bytes.
bool keySetUsable(const ContainerKeySet &keys)
{
    if (!keys.encrypt) {
        return true;
    }
    if (keys.algorithm == 0x33) {
        return keys.dekLength == 16 || keys.dekLength == 32;
    }
    return keys.dekLength >= 16 && keys.dekLength <= sizeof keys.dek;
}

// Encrypts in place, so the ciphertext takes exactly the node's space and offsets stay valid. The
// key length is passed to AES in bits: 32 bytes become 256.
bool encryptNode(CryptoContext *ctx, const ContainerKeySet &keys, uint8_t *node, size_t size, const uint8_t *iv)
{
    if (keys.algorithm == 0x33) {
        aes_set_key(ctx, keys.dek, static_cast<int>(keys.dekLength * 8));
        return aes_cbc_crypt(ctx, true, size, iv, node, node) == 1;
    }
    sm4_set_key(ctx, keys.dek);
    return sm4_cbc_crypt(ctx, true, size, iv, node, node) == 1;
}

}  // namespace

// Unknown types get a text instead of null, so the result can go straight into a printed message.
const char *container_command_name(uint8_t type)
{
    switch (type) {
    case CONTAINER_CMD_CONFIGURE_MEMORY: return "configure-memory";
    case CONTAINER_CMD_WRITE_MEMORY: return "write-memory";
    case CONTAINER_CMD_ERASE_REGION: return "erase-region";
    case CONTAINER_CMD_RESET: return "reset";
    default: return "unknown command";
    }
}

// Both outputs are cleared first and filled only at the very end, so they are empty after any
// failure.
int build_command_container(const std::vector<ContainerCommand> &commands, const ContainerKeySet &keys,
                            CryptoBuffer &container, CryptoBuffer &firstDigest)
{
    container.clear();
    firstDigest.clear();
    if (commands.empty()) {
        std::printf("The command container has no commands\n");
        return CRYPTO_ERR_ARGUMENT;
    }
    const DigestOps *ops = digest_ops_for_id(keys.digestId);
    if (!ops) {
        std::printf("Unsupported digest id %d for the command container, use SHA-256 or SM3\n", keys.digestId);
        return CRYPTO_ERR_ARGUMENT;
    }
    if (!keySetUsable(keys)) {
        std::printf("Unsupported DEK of %zu bytes for the command container\n", keys.dekLength);
        return CRYPTO_ERR_ARGUMENT;
    }
    auto ctx = std::make_unique<CryptoContext>();
    if (!crypto_ctx_init(ctx.get())) {
        return CRYPTO_ERR_MEMORY;
    }

    ContainerPlanner planner;
    const int status = planner.plan(commands);
    if (status != CRYPTO_SUCCESS) {
        return status;
    }
    std::vector<NodePlan> &nodes = planner.nodes();

    // Every node but the last carries the link to its successor.
    size_t total = 0;
    // With L for the link size, a header, a 20-byte configure and a reset have contents of 128, 48
    // and 16 bytes. They start at 0, 128 + L and 176 + 2L, and the total is 192 + 2L.
    for (size_t k = 0; k < nodes.size(); ++k) {
        nodes[k].offset = total;
        total += nodes[k].contentSize + (k + 1 < nodes.size() ? kLinkSize : 0);
    }
    // The zero fill matters: padding and unwritten head bytes are part of what is digested.
    CryptoBuffer out(total, 0);
    writeHeaderNode(out.data());
    for (size_t k = 1; k < nodes.size(); ++k) {
        writeCommandNode(nodes[k], out.data() + nodes[k].offset);
    }

    // From the last node back: digest the node's plain bytes (its link to the
    // successor is already in place), link it from its predecessor, then
    // encrypt it.
    uint8_t digest[CRYPTO_MAX_DIGEST_SIZE];
    // The decrement happens in the test, so the body sees the last index first and 0 last, without
    // the unsigned counter wrapping inside it.
    for (size_t k = nodes.size(); k-- > 0;) {
        uint8_t *node = out.data() + nodes[k].offset;
        const size_t size = nodes[k].contentSize + (k + 1 < nodes.size() ? kLinkSize : 0);
        size_t digestLength = 0;
        if (!ops->init(ctx.get()) || !ops->update(ctx.get(), node, size) ||
            !ops->final(ctx.get(), digest, &digestLength) || digestLength != kLinkDigestSize) {
            std::printf("Failed to digest the command container\n");
            return CRYPTO_FAILURE;
        }
        if (k > 0) {
            uint8_t *link = out.data() + nodes[k - 1].offset + nodes[k - 1].contentSize;
            // The size covers the successor's own link too and is stored in 16 bits, so the node
            // data limit must keep a whole node below 65536 bytes. The next halfword is 1 only
            // when the successor is the last node.
            putLe16(link, static_cast<uint16_t>(size));
            putLe16(link + 2, k + 1 == nodes.size() ? 1 : 0);
            std::memcpy(link + CONTAINER_LINK_HEAD_SIZE, digest, kLinkDigestSize);
        }
        // The node's plain-text digest doubles as its IV, so a reader takes both from the
        // preceding link. Encrypting before digesting would change every digest; the predecessor
        // is still plain when its link is filled in.
        if (keys.encrypt && !encryptNode(ctx.get(), keys, node, size, digest)) {
            std::printf("Failed to encrypt the command container\n");
            // Part of the buffer is still plain text here, so it is wiped before being released.
            OPENSSL_cleanse(out.data(), out.size());
            return CRYPTO_FAILURE;
        }
    }
    // The loop ended with node 0, so the array now holds the header node's digest.
    firstDigest.assign(digest, digest + kLinkDigestSize);
    container = std::move(out);
    return CRYPTO_SUCCESS;
}

// Reduces the status to pass or fail; the kind of error is lost to the caller.
bool makeCommandContainer(const std::vector<ContainerCommand> &commands, const ContainerKeySet &keys,
                          CryptoBuffer &container, CryptoBuffer &firstDigest)
{
    return build_command_container(commands, keys, container, firstDigest) == CRYPTO_SUCCESS;
}
