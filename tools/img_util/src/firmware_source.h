// An application firmware as create_image takes it: a range of a regular
// file (a whole binary, or one firmware of an existing boot image),
// zero-padded to whole cipher blocks.
//
// The data is read in large pieces each time the build walks it - once for
// the digest, once more to encrypt, CRC and write it, since the cipher's IV
// is that digest - so a firmware is never held in memory whole, and no copy
// of its plaintext ever reaches the disk. A file that changed between the
// walks would give an image whose digest does not match its data: each walk
// takes a CRC of the bytes it read and fails when it differs from the
// first walk's.
#ifndef KVN_IMG_FIRMWARE_SOURCE_H
#define KVN_IMG_FIRMWARE_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FirmwareSource {
public:
    // Large enough that reads cost little per byte, small enough that a
    // piece is still in the core's cache when it is digested or encrypted.
    static constexpr size_t kPieceSize = size_t(256) << 10;

    FirmwareSource() = default;
    ~FirmwareSource();
    FirmwareSource(const FirmwareSource &) = delete;
    FirmwareSource &operator=(const FirmwareSource &) = delete;

    // The whole file. Prints "Cannot open <path>" (no line end) and returns
    // false when it cannot be opened.
    bool openFile(const std::string &path);
    // The bytes [offset, offset + length) of the file; false, with the same
    // message or a line naming the file, when it cannot be opened or the
    // range does not lie inside it.
    bool openRange(const std::string &path, uint64_t offset, uint64_t length);
    // The range's length rounded up to a multiple of 16 bytes.
    uint64_t size() const { return m_padded; }

    // Hands consecutive pieces covering size() bytes to `consume`, which may
    // change a piece in place. False, with a message, when reading fails or
    // the bytes differ from those of the first walk (the last piece has then
    // been consumed already); false without one when `consume` returns
    // false.
    bool forEachPiece(const std::function<bool(uint8_t *data, size_t length)> &consume);

private:
    // Opens path, its size (as it was when opened) in *fileSize.
    bool openAt(const std::string &path, uint64_t *fileSize);
    void close();

    int m_fd = -1;
    std::string m_path;
    uint64_t m_offset = 0;
    uint64_t m_length = 0;
    uint64_t m_padded = 0;
    bool m_walked = false;
    uint32_t m_fingerprint = 0;
    std::vector<uint8_t> m_piece;
};

#endif  // KVN_IMG_FIRMWARE_SOURCE_H
