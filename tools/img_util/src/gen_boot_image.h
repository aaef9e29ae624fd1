// "gen_image": a plain boot image (header and firmware entries followed by the
// firmware data) from one or two binaries given on the command line.
#ifndef KVN_IMG_GEN_BOOT_IMAGE_H
#define KVN_IMG_GEN_BOOT_IMAGE_H

#include <cstdint>
#include <string>

#include "boot_image.h"
#include "command.h"
#include "image_extent.h"

#include <vector>

// Input of writeBootImage.
struct PlainImageSpec {
    uint32_t fwCount = 0;
    uint32_t headerOffset = 0;
    std::string fwPaths[2];
    std::string outputPath;
    boot_image_hdr_t header;
    firmware_info_t entries[2];  // offset, load address and entry point filled by the caller
};

// The parts of the image in file order: the head area at the header offset,
// then each firmware, `sizes[i]` bytes at its offset counted from the header.
std::vector<ImagePart> plainImageLayout(const PlainImageSpec& spec, const uint64_t sizes[2]);

// Writes the image; true on success. Refuses, before anything is written, a
// firmware that is not a regular file, an offset inside the head area or
// before the end of the previous firmware, and a layout that ends past 4 GiB.
// On failure no output file is left.
bool writeBootImage(PlainImageSpec& spec);

class GenBootImage : public Command {
public:
    explicit GenBootImage(ArgumentList arguments);
    bool run() override;
    ~GenBootImage() override;
    bool init() override;

private:
    uint32_t m_fwCount = 0;
    uint32_t m_loadAddr[2] = {};
    uint32_t m_entry[2] = {};
    uint32_t m_offset[2] = {};
    std::string m_fwPath[2];
    uint32_t m_headerOffset = 0;
    std::string m_outputPath;
};

#endif  // KVN_IMG_GEN_BOOT_IMAGE_H
