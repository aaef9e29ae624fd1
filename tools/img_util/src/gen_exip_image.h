// "gen_exip_image": encrypts the execute-in-place regions of a boot image
// and puts the wrapped region keys in front of it.
#ifndef KVN_IMG_GEN_EXIP_IMAGE_H
#define KVN_IMG_GEN_EXIP_IMAGE_H

#include "command.h"
#include "exip.h"

class GenExipImage : public Command {
public:
    explicit GenExipImage(ArgumentList arguments);
    // gen_exip_image <boot_image_path> <exip_image_path> <xpi_mem_base_addr> <kek|random> <regions>
    bool run() override;
    ~GenExipImage() override;
    bool init() override;

    const ExipConfig& config() const { return m_config; }

private:
    ExipConfig m_config;
};

#endif  // KVN_IMG_GEN_EXIP_IMAGE_H
