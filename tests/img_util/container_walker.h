#pragma once
// An independent walker of command containers, written from the format alone
// (not from the builder's code): the builder's tests and the image editor's
// end-to-end tests read containers back with it.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace containerwalk {

using Bytes = std::vector<uint8_t>;

inline uint16_t le16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t le32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

inline Bytes digestOf(const uint8_t *data, size_t length, const EVP_MD *md)
{
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    EXPECT_EQ(EVP_Digest(data, length, out.data(), &size, md, nullptr), 1);
    out.resize(size);
    return out;
}

// One node as the walker found it.
struct Node {
    size_t offset;
    size_t size;  // content and link
    Bytes plain;
};

// Walks a container from its first node using only the format: the header
// node is 128 bytes, every link names the next node's size and whether it is
// the last. Each node is decrypted when a cipher is given (IV: the first 16
// bytes of its plain digest, which the previous link or the first digest
// holds), and every digest is checked against the node's plain bytes.
inline std::vector<Node> walk(const Bytes &container, const Bytes &firstDigest, const EVP_MD *md,
                       const EVP_CIPHER *cipher = nullptr, const uint8_t *key = nullptr)
{
    std::vector<Node> nodes;
    size_t offset = 0;
    size_t contentSize = 128;
    bool last = container.size() == 128;
    size_t size = last ? 128 : 128 + 48;
    Bytes expectedDigest = firstDigest;
    while (true) {
        if (offset + size > container.size()) {
            ADD_FAILURE() << "node at " << offset << " passes the end";
            return nodes;
        }
        Node node{offset, size, Bytes(container.begin() + offset, container.begin() + offset + size)};
        if (cipher) {
            EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
            int outLength = 0;
            EXPECT_EQ(EVP_DecryptInit_ex(ctx, cipher, nullptr, key, expectedDigest.data()), 1);
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            EXPECT_EQ(EVP_DecryptUpdate(ctx, node.plain.data(), &outLength, node.plain.data(),
                                        static_cast<int>(node.plain.size())),
                      1);
            EVP_CIPHER_CTX_free(ctx);
        }
        EXPECT_EQ(digestOf(node.plain.data(), node.plain.size(), md), expectedDigest)
            << "digest of the node at " << offset;
        nodes.push_back(node);
        if (last) {
            break;
        }
        const uint8_t *link = node.plain.data() + contentSize;
        const size_t nextSize = le16(link);
        last = le16(link + 2) == 1;
        EXPECT_TRUE(std::all_of(link + 4, link + 16, [](uint8_t b) { return b == 0; }));
        expectedDigest.assign(link + 16, link + 48);
        offset += size;
        size = nextSize;
        contentSize = last ? size : size - 48;
    }
    EXPECT_EQ(offset + size, container.size()) << "bytes behind the last node";
    return nodes;
}

}  // namespace containerwalk
