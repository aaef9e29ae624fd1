/*
 * Computes where the parts of an image end and refuses a layout that runs past the 32-bit address
 * range; both layout functions take each end from partEnd().
 */
#include "image_extent.h"

#include "string_utils.h"

#include <algorithm>
#include <cstdio>
#include <limits>

uint64_t partEnd(uint64_t start, uint64_t size)
{
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    // Tested by subtraction because start + size may wrap: UINT64_MAX plus 2 would give 1.
    return size > kMax - start ? kMax : start + size;
}

uint64_t partEnd(const ImagePart &part) { return partEnd(part.start, part.size); }

uint64_t layoutEnd(const std::vector<ImagePart> &parts)
{
    uint64_t end = 0;
    for (const ImagePart &part : parts) {
        end = std::max(end, partEnd(part));
    }
    return end;
}

bool endsWithin4GiB(const std::vector<ImagePart> &parts, const char *what)
{
    for (const ImagePart &part : parts) {
        const uint64_t end = partEnd(part);
        // Start 0xffffffff with size 1 ends at the limit and passes; size 2 fails.
        if (end > ImageExtent::kAddressLimit) {
            std::printf("%s: the %s would end at 0x%llx, past 4 GiB (0x100000000)\n", oneLine(part.field).c_str(),
                        what, static_cast<unsigned long long>(end));
            return false;
        }
    }
    return true;
}
