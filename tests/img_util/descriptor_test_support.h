// Helpers of the image descriptor tests: parse a descriptor text and keep
// what the parser printed.
#ifndef KVN_IMG_DESCRIPTOR_TEST_SUPPORT_H
#define KVN_IMG_DESCRIPTOR_TEST_SUPPORT_H

#include "descriptor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace desctest {

struct Parsed {
    bool ok = false;
    std::string output;  // everything printed while parsing
    ImageDescriptor d;
};

inline Parsed parse(const std::string &json,
                    const ArgumentList &arguments = {"create_image", "descriptor.json"},
                    DescriptorKeySettings keys = {})
{
    CryptoContext crypto;
    EXPECT_TRUE(crypto_ctx_init(&crypto));
    DescriptorParser parser(arguments, &crypto, keys);
    Parsed result;
    testing::internal::CaptureStdout();
    result.ok = parser.parseDescriptorText(json.data(), json.size(), result.d);
    std::fflush(stdout);
    result.output = testing::internal::GetCapturedStdout();
    return result;
}

// A boot image descriptor around the given header keys, firmware entries and
// further "boot_image" members (each text a JSON fragment).
inline std::string bootImage(const std::string &headerKeys, const std::string &firmwares,
                             const std::string &more = std::string())
{
    return "{\"boot_image\":{\"header\":{" + headerKeys + "},\"firmware_info\":[" + firmwares + "]" +
           (more.empty() ? std::string() : "," + more) + "},\"output_path\":\"out.bin\"}";
}

// One application firmware.
inline std::string app(const std::string &keys = std::string())
{
    return "{\"binary_path\":\"app.bin\"" + (keys.empty() ? std::string() : "," + keys) + "}";
}

// A command sequence firmware with the given commands.
inline std::string commandSeq(const std::string &commands)
{
    return "{\"fw_type\":\"command sequence\",\"hash_type\":\"sha256\",\"command_seq\":[" + commands + "]}";
}

}  // namespace desctest

#endif  // KVN_IMG_DESCRIPTOR_TEST_SUPPORT_H
