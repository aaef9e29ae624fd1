// Where an image ends. A device reaches every byte of an image through a
// 32-bit address, so an image may end at 0x100000000 (4 GiB) and not one
// byte further: each offset fits its 32-bit field, but an offset plus what is
// placed there need not, and bytes past 4 GiB would be written where no
// address reaches them (or, in a dump or an EXIP image, at addresses that
// wrap back to 0). Every builder lists the parts of its layout here and
// checks them before it writes anything.
#ifndef KVN_IMG_IMAGE_EXTENT_H
#define KVN_IMG_IMAGE_EXTENT_H

#include <cstdint>
#include <string>
#include <vector>

namespace ImageExtent {
// One past the last byte a 32-bit address reaches.
constexpr uint64_t kAddressLimit = uint64_t(1) << 32;
}  // namespace ImageExtent

// `size` bytes placed at `start` by `field`, which messages name as it is
// written here (for example "fw[0] offset 0xffffffff").
struct ImagePart {
    std::string field;
    uint64_t start = 0;
    uint64_t size = 0;
};

// start + size; UINT64_MAX when the sum does not fit 64 bits, so no sum
// wraps back below the limit.
uint64_t partEnd(uint64_t start, uint64_t size);
uint64_t partEnd(const ImagePart &part);

// The largest end of the parts (0 without parts).
uint64_t layoutEnd(const std::vector<ImagePart> &parts);

// True when every part ends at or before 0x100000000. Otherwise prints, for
// the first part in the list that does not,
// "<field>: the <what> would end at 0x<end>, past 4 GiB (0x100000000)"
// and returns false.
bool endsWithin4GiB(const std::vector<ImagePart> &parts, const char *what = "image");

#endif  // KVN_IMG_IMAGE_EXTENT_H
