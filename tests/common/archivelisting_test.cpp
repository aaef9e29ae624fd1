// The totals read from 7-Zip's technical listing, and the decision an
// import takes on them before anything is unpacked.
#include "archivelisting.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

// As 7-Zip prints it: the archive's own block, the rule, then one block per
// entry (a folder, a file, a file whose packed size is shared).
const QByteArray kListing =
    "\n7-Zip (z) 26.02 (x64)\n\nScanning the drive for archives:\n1 file, 183 bytes (1 KiB)\n\n"
    "Listing archive: x.7z\n\n--\nPath = x.7z\nType = 7z\nPhysical Size = 183\nHeaders Size = 170\n"
    "Method = LZMA2:12\nSolid = +\nBlocks = 1\n\n----------\n"
    "Path = sub\nSize = 0\nPacked Size = 0\nAttributes = D drwxr-xr-x\n\n"
    "Path = a.txt\nSize = 3\nPacked Size = 13\nAttributes = A -rw-r--r--\n\n"
    "Path = sub/b.txt\r\nSize = 6\r\nPacked Size = \r\n\r\n";

// Only blocks after the rule count as entries: the Path above it names the archive itself. The
// three that follow have sizes 0, 3 and 6, so the total is 9; the packed sizes, one of them empty,
// must not be added.
TEST(ArchiveListing, CountsEntriesAndSumsTheirSizesInAnyPieces)
{
    // Pieces of one byte cut every line and also the CRLF pairs, so unfinished lines must be kept
    // between calls. The last value feeds everything at once.
    for (int piece : {1, 7, 64, kListing.size()}) {
        ArchiveListing listing;
        for (int from = 0; from < kListing.size(); from += piece)
            listing.feed(kListing.mid(from, piece));
        listing.finish();
        EXPECT_EQ(listing.entries(), 3) << piece;
        EXPECT_EQ(listing.unpackedBytes(), 9) << piece;
    }
}

TEST(ArchiveListing, SizesThatWouldOverflowStayAtTheLargest)
{
    ArchiveListing listing;
    // The first size is beyond qint64, the second is its largest value and the third would push a
    // sum past it, so both reading and adding have to stop at the limit. The text ends without a
    // line break, which leaves the last size to finish().
    listing.feed("----------\nPath = a\nSize = 18446744073709551615\nPath = b\nSize = 9223372036854775807\nPath = c\nSize = 1");
    listing.finish();
    EXPECT_EQ(listing.entries(), 3);
    EXPECT_EQ(listing.unpackedBytes(), std::numeric_limits<qint64>::max());
    // Even with the largest possible free space this is refused, as twice the size plus the margin
    // must not wrap round to a small number.
    EXPECT_FALSE(listing.refusal(std::numeric_limits<qint64>::max()).isEmpty());
}

// The bytes are the unpacked total of the whole archive, and an empty refusal means that the
// import may go on.
struct RefusalCase {
    const char *name;
    qint64 entries;
    qint64 bytes;
    qint64 freeBytes;
    QString refusal;
};

TEST(ArchiveListing, RefusesTooManyEntriesOrWhatDoesNotFitTwiceWithAMargin)
{
    constexpr qint64 kMiB = 1024 * 1024;
    // The need is twice the unpacked size plus 64 MiB: 2 * 100 + 64 = 264 MiB, or 276824064 bytes.
    // Exactly that much free is enough and one byte less is not. The margin also applies to an
    // archive that unpacks to nothing.
    const RefusalCase cases[] = {
        {"a real configuration", 3, 200 * kMiB, 10240 * kMiB, ""},
        {"entries at the bound", 10000, 10, 1024 * kMiB, ""},
        {"one entry too many", 10001, 10, 1024 * kMiB,
         "The archive holds more than 10000 entries; it is refused!"},
        {"twice plus the margin fits exactly", 1, 100 * kMiB, 264 * kMiB, ""},
        {"one byte short", 1, 100 * kMiB, 264 * kMiB - 1,
         "The archive unpacks to 104857600 bytes, written twice; that needs 276824064 bytes free (both copies and a "
         "margin of 67108864 bytes kept free), but the disk has 276824063 bytes free; it is refused!"},
        {"nothing free", 1, 0, 0,
         "The archive unpacks to 0 bytes, written twice; that needs 67108864 bytes free (both copies and a margin of "
         "67108864 bytes kept free), but the disk has 0 bytes free; it is refused!"},
    };
    for (const RefusalCase &c : cases) {
        QByteArray text = "----------\n";
        // Only the first entry carries the bytes and the others have size 0, so the total does not
        // depend on the number of entries.
        for (qint64 i = 0; i < c.entries; ++i)
            text += "Path = f" + QByteArray::number(i) + "\nSize = " + (i == 0 ? QByteArray::number(c.bytes) : "0")
                    + "\n\n";
        ArchiveListing listing;
        listing.feed(text);
        listing.finish();
        EXPECT_EQ(listing.refusal(c.freeBytes), c.refusal) << c.name;
    }
}

// The copy the import takes first needs the archive's size and the margin;
// the refusal names both, so a size below the free space does not read as a
// contradiction.
TEST(ArchiveListing, CopyOfTheArchiveNeedsItsSizeAndTheMargin)
{
    constexpr qint64 kMiB = 1024 * 1024;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // 90000000 + 67108864 = 157108864 bytes are needed, so 146309120 free is too little although
    // the archive alone would fit. In the last row size plus margin would overflow: the need is
    // shown as the largest value, and the copy is refused even though that equals the free space.
    const struct {
        const char *name;
        qint64 archiveBytes;
        qint64 freeBytes;
        QString refusal;
    } cases[] = {
        {"room to spare", 90000000, 10240 * kMiB, ""},
        {"size and margin fit exactly", 90000000, 90000000 + 64 * kMiB, ""},
        {"smaller than the free space, not with the margin", 90000000, 146309120,
         "The archive is 90000000 bytes; copying it needs 157108864 bytes free (its size and a margin of 67108864 "
         "bytes kept free), but the disk has 146309120 bytes free; it is refused!"},
        {"largest size", kMax, kMax,
         QStringLiteral("The archive is %1 bytes; copying it needs %1 bytes free (its size and a margin of 67108864 "
                        "bytes kept free), but the disk has %1 bytes free; it is refused!")
             .arg(kMax)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ArchiveListing::copyRefusal(c.archiveBytes, c.freeBytes), c.refusal) << c.name;
}

}  // namespace
