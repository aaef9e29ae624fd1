// The SHA-256 behind verify-checksum, against the published examples, fed
// whole and in uneven pieces.

#include <QByteArray>

#include <gtest/gtest.h>

#include "sha256.h"

namespace {

QByteArray hexOf(const RomCmd::Sha256Digest &digest)
{
    return QByteArray(reinterpret_cast<const char *>(digest.data()), int(digest.size())).toHex();
}

TEST(RomCmdSha256, PublishedExamples)
{
    const struct {
        QByteArray message;
        const char *digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {QByteArray(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digest);
        EXPECT_EQ(hexOf(RomCmd::Sha256::of(c.message.constData(), size_t(c.message.size()))), QByteArray(c.digest));

        // Pieces that cut across the 64-byte blocks give the same digest.
        RomCmd::Sha256 hash;
        for (int at = 0, step = 1; at < c.message.size(); at += step, step = step * 3 % 1031 + 1)
            hash.update(c.message.constData() + at, size_t(std::min(step, c.message.size() - at)));
        EXPECT_EQ(hexOf(hash.finish()), QByteArray(c.digest));
        EXPECT_TRUE(hash.ok());
    }
}

TEST(RomCmdSha256, FinishedHashTakesNoMoreData)
{
    RomCmd::Sha256 hash;
    hash.update("abc", 3);
    const auto first = hash.finish();
    EXPECT_TRUE(hash.ok());
    hash.update("more", 4);
    hash.finish();
    // A second finish has no digest to give.
    EXPECT_FALSE(hash.ok());
    EXPECT_EQ(hexOf(first), QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

} // namespace
