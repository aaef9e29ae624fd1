// Feeds arbitrary text to the image descriptor parser, and the command
// sequences it accepts to the command container builder.
#include "container.h"
#include "descriptor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool inlineOnly(const std::vector<ContainerCommand> &commands)
{
    // Commands naming files would make the fuzzer read whatever files the
    // input names; the container's file path handling is tested directly.
    for (const ContainerCommand &command : commands) {
        if (!command.inlineData && (command.type == CONTAINER_CMD_WRITE_MEMORY ||
                                    command.type == CONTAINER_CMD_CONFIGURE_MEMORY)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CryptoContext crypto;
    static const bool ready = crypto_ctx_init(&crypto);
    if (!ready) {
        return 0;
    }
    DescriptorParser parser({"create_image", "fuzz.json", "fuzz-extra.bin"}, &crypto);
    ImageDescriptor descriptor;
    if (!parser.parseDescriptorText(reinterpret_cast<const char *>(data), size, descriptor)) {
        return 0;
    }
    for (const FirmwareDescriptor &fw : descriptor.firmwares) {
        if (fw.fwType != FIRMWARE_TYPE_COMMAND_SEQUENCE || !inlineOnly(fw.commands)) {
            continue;
        }
        ContainerKeySet keys;
        keys.digestId = fw.hashType == BootImage::kHashSm3 ? DIGEST_ID_SM3 : DIGEST_ID_SHA256;
        keys.encrypt = fw.isEncrypted && descriptor.hasFwBlob;
        keys.algorithm = descriptor.fwBlob.algorithm;
        keys.dekLength = descriptor.fwBlob.kekLength;
        std::copy(descriptor.fwBlob.dek, descriptor.fwBlob.dek + sizeof keys.dek, keys.dek);
        CryptoBuffer container;
        CryptoBuffer digest;
        build_command_container(fw.commands, keys, container, digest);
    }
    return 0;
}
