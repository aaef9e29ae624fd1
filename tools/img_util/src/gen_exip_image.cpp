/*
 * Turns the words of one command line into an ExipConfig and hands it to generate_exip_image().
 * run() checks the arguments in order and returns false at the first bad one, before anything is
 * generated. The key material lives in m_config, which init() resets and the destructor wipes.
 */
#include "gen_exip_image.h"

#include "input_file.h"
#include "string_utils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <mbedtls/platform_util.h>

namespace {

constexpr size_t kArgumentCount = 6;  // command name included

// A whole number with automatic base (0x hexadecimal, leading 0 octal, else
// decimal) that fits 32 bits.
bool parseAddress(const std::string& text, uint32_t& value) {
    // strtoull() accepts a sign and negates, so "-18446744073709551615" would come back as 1.
    // Empty text would pass as 0, because end would already point at the terminator.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
    // strtoull() sets errno on overflow but does not clear it on success, so a stale value would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull) return false;
    value = uint32_t(v);
    return true;
}

bool isNonEmptyFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

}  // namespace

GenExipImage::GenExipImage(ArgumentList arguments) : Command(std::move(arguments)) {}

GenExipImage::~GenExipImage() {
    // A plain memset() just before the object dies may be optimised away; this call is not.
    mbedtls_platform_zeroize(m_config.kek, sizeof m_config.kek);
    mbedtls_platform_zeroize(m_config.contexts, sizeof m_config.contexts);
}

bool GenExipImage::init() {
    mbedtls_platform_zeroize(m_config.kek, sizeof m_config.kek);
    m_config.regionCount = 0;
    for (ExipContext& context : m_config.contexts) context = ExipContext();
    return true;
}

bool GenExipImage::run() {
    if (argumentCount() < kArgumentCount) {
        printf("Invalid parameters\n");
        return false;
    }

    const std::string input = argument(1);
    if (existsButNotRegular(input)) {
        printNotRegularFile(input);
        return false;
    }
    if (!isNonEmptyFile(input)) {
        printf("%s doesn't exist\n", oneLine(input).c_str());
        return false;
    }
    m_config.inputPath = input;
    m_config.outputPath = argument(2);

    if (!parseAddress(argument(3), m_config.memBaseAddr)) {
        printf("Invalid xpi_mem_base_addr %s\n", oneLine(argument(3)).c_str());
        return false;
    }

    const std::string kek = argument(4);
    if (kek == "random") {
        if (!exip_random_bytes(m_config.kek, EXIP_KEK_SIZE)) return false;
    } else if (!parse_aes_key_hex(kek, 2 * EXIP_KEK_SIZE, m_config.kek)) {
        return false;
    }

    if (!parse_exip_regions(argument(5), m_config)) return false;

    // With seven or more words this prints "arg 6 is unknown", the index of the first surplus one,
    // and generate_exip_image() is not reached.
    if (argumentCount() > kArgumentCount) {
        printf("arg %d is unknown\n", int(kArgumentCount));
        return false;
    }

    return generate_exip_image(m_config) == EXIP_OK;
}
