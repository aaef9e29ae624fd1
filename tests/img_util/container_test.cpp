// Command containers: node layout, the hash chain walked independently with
// the library's digests, and node-by-node decryption of encrypted ones.
#include "cli_test_support.h"
#include "container.h"
#include "container_walker.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using namespace containerwalk;

// Everything one build produced. The status stays -1 until build() stores the builder's own.
struct Built {
    int status = -1;
    Bytes container;
    Bytes firstDigest;
    std::string output;
};

// Captures standard output during the call, because the builder prints its reasons there and the
// tests compare them word for word.
Built build(const std::vector<ContainerCommand> &commands, const ContainerKeySet &keys = {})
{
    Built b;
    testing::internal::CaptureStdout();
    b.status = build_command_container(commands, keys, b.container, b.firstDigest);
    // Moves text still held in stdio's buffer into the capture before it is read back.
    std::fflush(stdout);
    b.output = testing::internal::GetCapturedStdout();
    return b;
}

// The option lands in bytes 4 to 7 of the node, low byte first.
ContainerCommand reset(uint32_t option = 0)
{
    ContainerCommand c;
    c.type = CONTAINER_CMD_RESET;
    c.option = option;
    return c;
}

// Sets no length, as the data comes from the file. A caller may change the type afterwards to send
// a file through another command.
ContainerCommand writeFile(uint32_t memoryId, uint32_t address, const std::string &path)
{
    ContainerCommand c;
    c.type = CONTAINER_CMD_WRITE_MEMORY;
    c.hasMemoryId = true;
    c.memoryId = memoryId;
    c.startAddress = address;
    c.filePath = path;
    return c;
}

// Carries its data inline instead of in a file, for whichever command type is given.
ContainerCommand withWords(uint8_t type, uint32_t memoryId, uint32_t address, size_t count)
{
    ContainerCommand c;
    c.type = type;
    c.hasMemoryId = true;
    c.memoryId = memoryId;
    c.startAddress = address;
    c.inlineData = true;
    for (size_t i = 0; i < count; ++i) {
        // Each word holds its own index, so a misplaced chunk shows: word 64 is 0xA0000040.
        c.words.push_back(0xA0000000u + static_cast<uint32_t>(i));
    }
    // The length is in bytes: 65 words give 260.
    c.length = static_cast<uint32_t>(4 * count);
    return c;
}

ContainerCommand erase(uint32_t memoryId, uint32_t address, uint32_t length)
{
    ContainerCommand c;
    c.type = CONTAINER_CMD_ERASE_REGION;
    c.hasMemoryId = true;
    c.memoryId = memoryId;
    c.startAddress = address;
    c.length = length;
    return c;
}

// The smallest container: a 128-byte header, a 48-byte link that describes the next node, and the
// 16-byte reset node, 192 in all.
TEST(CommandContainer, SingleResetIs192Bytes)
{
    const Built b = build({reset(0x5A)});
    ASSERT_EQ(b.status, CRYPTO_SUCCESS) << b.output;
    ASSERT_EQ(b.container.size(), 192u);
    const uint8_t *p = b.container.data();
    EXPECT_EQ(0, std::memcmp(p, "CCv1", 4));
    EXPECT_EQ(le32(p + 4), 0x56010000u);
    EXPECT_EQ(Bytes(p + 8, p + 16), Bytes(8, 0));
    // The rest of the array is zero, so comparing all 48 bytes also checks the padding after the
    // text.
    char name[48] = "cmd container v1";
    EXPECT_EQ(0, std::memcmp(p + 16, name, sizeof name));
    EXPECT_EQ(Bytes(p + 64, p + 128), Bytes(64, 0));
    EXPECT_EQ(le16(p + 128), 16);  // the reset node's size
    EXPECT_EQ(le16(p + 130), 1);   // ... and it is the last
    // 128 header bytes plus the 48-byte link put the first command node at offset 176.
    const uint8_t *node = p + 176;
    EXPECT_EQ(Bytes(node, node + 16), (Bytes{8, 0, 0, 0, 0x5A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const std::vector<Node> nodes = walk(b.container, b.firstDigest, EVP_sha256());
    // The walk counts the header as a node, so one command gives two.
    EXPECT_EQ(nodes.size(), 2u);
}

// 600 bytes split into 256, 256 and 88, and the last chunk is filled up to 256.
TEST(CommandContainer, WriteOf600ByteFileMakesThreeChunks)
{
    imgtest::TempDir dir;
    const Bytes data = imgtest::patternBytes(600, 3);
    imgtest::writeBytes(dir.file("data.bin"), data);
    const Built b = build({writeFile(0x10000, 0x80001000u, dir.file("data.bin"))});
    ASSERT_EQ(b.status, CRYPTO_SUCCESS) << b.output;
    // A data node is 16 bytes of head plus 256 of data. Each node but the last also carries the
    // 48-byte link to its successor, so the total is 176 + 640 + 272 = 1088.
    EXPECT_EQ(b.container.size(), 176u + 2 * (272u + 48u) + 272u);

    const std::vector<Node> nodes = walk(b.container, b.firstDigest, EVP_sha256());
    ASSERT_EQ(nodes.size(), 4u);
    Bytes padded = data;
    // 88 bytes of data and 168 zeros make up the third chunk.
    padded.resize(768, 0);
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const uint8_t *n = nodes[i].plain.data();
        EXPECT_EQ(nodes[i].size, i < 3 ? 272u + 48u : 272u);
        EXPECT_EQ(n[0], 4);
        EXPECT_EQ(n[2], i == 3 ? 1 : 0);  // last chunk of the command
        EXPECT_EQ(le32(n + 4), 0x10000u);
        // The chunks go to 0x80001000, 0x80001100 and 0x80001200.
        EXPECT_EQ(le32(n + 8), 0x80001000u + 256 * (i - 1));
        // The last chunk also states 256, so the zeros filling up a file count as data to write.
        EXPECT_EQ(le32(n + 12), 256u);
        EXPECT_EQ(Bytes(n + 16, n + 272), Bytes(padded.begin() + 256 * (i - 1), padded.begin() + 256 * i));
    }
}

// Header, configure, two write chunks, erase and reset make six nodes, in the order in which the
// commands were given.
TEST(CommandContainer, NodesOfEveryKindInOrder)
{
    const Built b = build({withWords(CONTAINER_CMD_CONFIGURE_MEMORY, 0x10000, 0, 3),
                           withWords(CONTAINER_CMD_WRITE_MEMORY, 1, 0x2000, 65),
                           erase(0x10000, 0x80000000u, 0x1000), reset()},
                          ContainerKeySet{});
    ASSERT_EQ(b.status, CRYPTO_SUCCESS) << b.output;
    const std::vector<Node> nodes = walk(b.container, b.firstDigest, EVP_sha256());
    ASSERT_EQ(nodes.size(), 6u);
    // configure-memory: 12 data bytes zero-filled to 16.
    const uint8_t *n = nodes[1].plain.data();
    // 16 bytes of head, 12 data bytes filled up to 16, and the 48-byte link.
    EXPECT_EQ(nodes[1].size, 32u + 48u);
    // Type 3, memory id 0x10000, address 0 and length 12, each 32-bit field low byte first. The
    // length leaves out the fill, unlike that of a file's last chunk.
    EXPECT_EQ(Bytes(n, n + 16), (Bytes{3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0, 0}));
    EXPECT_EQ(le32(n + 16), 0xA0000000u);
    // The fourth word is the fill after the three data words.
    EXPECT_EQ(le32(n + 28), 0u);
    // write-memory of 65 words: 256 bytes, then 4 bytes flagged as the last.
    EXPECT_EQ(le32(nodes[2].plain.data() + 12), 256u);
    EXPECT_EQ(nodes[2].plain[2], 0);
    // The second chunk starts 256 bytes on: 0x2000 + 0x100.
    EXPECT_EQ(le32(nodes[3].plain.data() + 8), 0x2100u);
    // Inline words keep their true length: 260 - 256 = 4.
    EXPECT_EQ(le32(nodes[3].plain.data() + 12), 4u);
    EXPECT_EQ(nodes[3].plain[2], 1);
    EXPECT_EQ(le32(nodes[3].plain.data() + 16), 0xA0000040u);
    // erase-region with option 0 carries address and length.
    n = nodes[4].plain.data();
    // After type 7 come memory id 0x10000, address 0x80000000 and length 0x1000, low byte first.
    EXPECT_EQ(Bytes(n, n + 16), (Bytes{7, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0x80, 0, 0x10, 0, 0}));
    EXPECT_EQ(nodes[5].plain[0], 8);
}

// 100 words are 400 bytes and need two chunks, so with the header and the reset the walk finds
// four nodes. Walking with SM3 ties the digest id to the library's digest.
TEST(CommandContainer, Sm3ChainsWithSm3)
{
    ContainerKeySet keys;
    keys.digestId = DIGEST_ID_SM3;
    const Built b = build({withWords(CONTAINER_CMD_WRITE_MEMORY, 0, 0, 100), reset()}, keys);
    ASSERT_EQ(b.status, CRYPTO_SUCCESS) << b.output;
    EXPECT_EQ(walk(b.container, b.firstDigest, EVP_sm3()).size(), 4u);
}

// Pairs the ids given to the builder with the library functions that the walk uses to undo its
// work. Both halves of a row must name the same algorithms, or the walk cannot match the
// container.
struct CipherCase {
    const char *name;
    uint8_t algorithm;
    size_t dekLength;
    int digestId;
    // Function pointers, called when the test runs.
    const EVP_CIPHER *(*cipher)();
    const EVP_MD *(*md)();
};

class EncryptedContainer : public testing::TestWithParam<CipherCase> {};

// Builds the same commands twice, plain and encrypted, and uses the plain container as the
// expected result of decryption.
TEST_P(EncryptedContainer, DecryptsNodeByNodeToThePlainContainer)
{
    const CipherCase &c = GetParam();
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("fw.bin"), imgtest::patternBytes(1000, 9));
    const std::vector<ContainerCommand> commands = {withWords(CONTAINER_CMD_CONFIGURE_MEMORY, 0x10000, 0, 5),
                                                    writeFile(0x10000, 0x80000000u, dir.file("fw.bin")),
                                                    erase(0x10000, 0x80010000u, 0x10000), reset(1)};
    ContainerKeySet plainKeys;
    // Both builds share the digest, as another one would change the links and make the containers
    // differ for a reason other than encryption.
    plainKeys.digestId = c.digestId;
    ContainerKeySet keys = plainKeys;
    keys.encrypt = true;
    keys.algorithm = c.algorithm;
    keys.dekLength = c.dekLength;
    // Fills the whole array, not just the dekLength bytes in use.
    for (size_t i = 0; i < sizeof keys.dek; ++i) {
        keys.dek[i] = static_cast<uint8_t>(0x30 + 7 * i);
    }
    const Built plain = build(commands, plainKeys);
    const Built encrypted = build(commands, keys);
    ASSERT_EQ(plain.status, CRYPTO_SUCCESS) << plain.output;
    ASSERT_EQ(encrypted.status, CRYPTO_SUCCESS) << encrypted.output;
    // Encryption must not change the layout, so no cipher padding may be added.
    ASSERT_EQ(encrypted.container.size(), plain.container.size());
    EXPECT_NE(encrypted.container, plain.container);
    // Equal digests mean that the first digest is taken over plain content and not over the
    // ciphertext.
    EXPECT_EQ(encrypted.firstDigest, plain.firstDigest);

    const std::vector<Node> nodes = walk(encrypted.container, encrypted.firstDigest, c.md(), c.cipher(), keys.dek);
    // The header, the configure node, four chunks for 1000 bytes (three of 256 and one of 232
    // filled up), the erase and the reset.
    EXPECT_EQ(nodes.size(), 1u + 1u + 4u + 1u + 1u);
    Bytes decrypted;
    for (const Node &n : nodes) {
        decrypted.insert(decrypted.end(), n.plain.begin(), n.plain.end());
    }
    // Joining the nodes has to give back the whole container, so this also checks the header, the
    // links and the fill bytes.
    EXPECT_EQ(decrypted, plain.container);
}

// The two AES rows share one algorithm id and differ in dekLength, which is what selects the
// 128-bit or 256-bit cipher.
const CipherCase kCipherCases[] = {
    {"aes128_sha256", 0x33, 16, DIGEST_ID_SHA256, EVP_aes_128_cbc, EVP_sha256},
    {"aes256_sha256", 0x33, 32, DIGEST_ID_SHA256, EVP_aes_256_cbc, EVP_sha256},
    {"sm4_sm3", 0x55, 16, DIGEST_ID_SM3, EVP_sm4_cbc, EVP_sm3},
};

INSTANTIATE_TEST_SUITE_P(CommandContainer, EncryptedContainer, testing::ValuesIn(kCipherCases),
                         [](const testing::TestParamInfo<CipherCase> &info) { return std::string(info.param.name); });

// Each case spoils one thing and expects the exact status and message, with no output left over.
TEST(CommandContainer, RefusesWithAReason)
{
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("cfg.bin"), imgtest::patternBytes(300, 1));
    ContainerCommand noMemory = erase(0, 0, 16);
    // Memory id 0 is valid in other tests, so a missing id needs this flag to be told apart from
    // it.
    noMemory.hasMemoryId = false;
    ContainerCommand configureFile = writeFile(0, 0, dir.file("cfg.bin"));
    // Reuses the file command to test the node limit on configuration data that comes from a file,
    // next to the case with inline words.
    configureFile.type = CONTAINER_CMD_CONFIGURE_MEMORY;
    ContainerCommand unknown = reset();
    unknown.type = 5;
    ContainerKeySet badDigest;
    badDigest.digestId = DIGEST_ID_SHA1;
    ContainerKeySet badKey;
    badKey.encrypt = true;
    badKey.dekLength = 24;
    struct Case {
        const char *name;
        std::vector<ContainerCommand> commands;
        ContainerKeySet keys;
        int status;
        std::string output;
    };
    // The sizes sit just past the limits: 65 words are 260 bytes against 256, and 129 words
    // against 128. In no_memory_id the bad command comes second, so the message must show index 1.
    // In passes_4_gib, 0xFFFFFFF0 + 32 ends at 0x100000010, beyond 32 bits.
    const Case cases[] = {
        {"empty_list", {}, {}, CRYPTO_ERR_ARGUMENT, "The command container has no commands\n"},
        {"no_memory_id", {reset(), noMemory}, {}, CRYPTO_ERR_ARGUMENT,
         "Memory Id is missing for erase-region in Command Sequence[1]\n"},
        {"configure_65_words", {withWords(CONTAINER_CMD_CONFIGURE_MEMORY, 0, 0, 65)}, {}, CRYPTO_ERR_MEMORY,
         "Configuration data of 260 bytes exceeds the 256-byte node limit in Command Sequence[0]\n"},
        {"configure_file_300_bytes", {configureFile}, {}, CRYPTO_ERR_MEMORY,
         "Configuration data of 300 bytes exceeds the 256-byte node limit in Command Sequence[0]\n"},
        {"too_many_words", {withWords(CONTAINER_CMD_WRITE_MEMORY, 0, 0, 129)}, {}, CRYPTO_ERR_MEMORY,
         "Data words exceed 128 words in Command Sequence[0]\n"},
        {"missing_file", {writeFile(0, 0, dir.file("none.bin"))}, {}, CRYPTO_ERR_ARGUMENT,
         "Cannot open " + dir.file("none.bin") + "\nCannot read the data file of Command Sequence[0]\n"},
        {"passes_4_gib", {withWords(CONTAINER_CMD_WRITE_MEMORY, 0, 0xFFFFFFF0u, 8)}, {}, CRYPTO_ERR_ARGUMENT,
         "Data of 32 bytes at 0xfffffff0 passes the end of the 32-bit address space in Command Sequence[0]\n"},
        {"reset_option_past_8_bits", {reset(0x100)}, {}, CRYPTO_ERR_ARGUMENT,
         "Reset option 0x100 exceeds 8 bits in Command Sequence[0]\n"},
        {"unknown_type", {unknown}, {}, CRYPTO_ERR_ARGUMENT, "Unsupported command type 5 in Command Sequence[0]\n"},
        {"digest_sha1", {reset()}, badDigest, CRYPTO_ERR_ARGUMENT,
         "Unsupported digest id 17 for the command container, use SHA-256 or SM3\n"},
        {"dek_24_bytes", {reset()}, badKey, CRYPTO_ERR_ARGUMENT,
         "Unsupported DEK of 24 bytes for the command container\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = build(c.commands, c.keys);
        EXPECT_EQ(b.status, c.status);
        EXPECT_EQ(b.output, c.output);
        // build() starts with empty buffers, so this shows that a refused build stores no partial
        // container.
        EXPECT_TRUE(b.container.empty());
        EXPECT_TRUE(b.firstDigest.empty());
        CryptoBuffer container;
        CryptoBuffer digest;
        // The same refusal goes through makeCommandContainer, which reports failure as false. The
        // capture only keeps the repeated message out of the test log.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(makeCommandContainer(c.commands, c.keys, container, digest));
        testing::internal::GetCapturedStdout();
    }
}

// The accepted side of the passes_4_gib limit: 16 bytes from 0xFFFFFFF0 end exactly at
// 0x100000000, so the last byte written is at 0xFFFFFFFF. A check on the end address has to allow
// that sum, which no longer fits 32 bits.
TEST(CommandContainer, WriteReachingTheLastAddressIsAccepted)
{
    const Built b = build({withWords(CONTAINER_CMD_WRITE_MEMORY, 0, 0xFFFFFFF0u, 4)});
    ASSERT_EQ(b.status, CRYPTO_SUCCESS) << b.output;
    EXPECT_EQ(walk(b.container, b.firstDigest, EVP_sha256()).size(), 2u);
}

}  // namespace
