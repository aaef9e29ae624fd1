/*
 * Reads certificates, private keys and pass phrases from disk and answers questions about the
 * loaded keys. Both loaders take the same path: the file is read whole into a self-wiping buffer,
 * a memory BIO is laid over it, and the path's suffix picks the PEM or DER parser. For an
 * encrypted key the library calls back during decoding, and key_pass_callback then finds the
 * phrase file from the key's own path. The EC queries build on one another: the bit size gives the
 * coordinate length, which callers pass on to fetch the public point.
 */
#include "crypto_keys.h"

#include "input_file.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

void X509Deleter::operator()(X509 *cert) const
{
    X509_free(cert);
}

void EvpPkeyDeleter::operator()(EVP_PKEY *key) const
{
    EVP_PKEY_free(key);
}

namespace {

bool has_pem_suffix(const std::string &path)
{
    // A shorter path would make the substr start below wrap around to a huge position and throw.
    if (path.size() < 4) {
        return false;
    }
    std::string suffix = path.substr(path.size() - 4);
    // The lambda takes unsigned char because tolower is undefined for negative values, which plain
    // char can produce for non-ASCII bytes.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix == ".pem";
}

using BioPtr = std::unique_ptr<BIO, int (*)(BIO *)>;

// A key file's bytes, wiped when they go.
struct KeyFileBytes {
    CryptoBuffer bytes;
    ~KeyFileBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Reads a certificate, key or pass-phrase file whole through the one
// opener; false when it is missing (silent: the caller says so in its own
// words), not a regular file or too large (both named).
bool read_key_file(const std::string &path, KeyFileBytes &file)
{
    return readRegularFile(path, InputBounds::kKeyFileBytes, file.bytes) == EInputRead::Read;
}

// The BIO reads straight from `file` without copying, so `file` must outlive it. Callers declare
// the bytes first, so the BIO is destroyed before they are wiped. The cast to int relies on
// kKeyFileBytes fitting in an int.
BioPtr memory_bio(const KeyFileBytes &file)
{
    return BioPtr(BIO_new_mem_buf(file.bytes.data(), static_cast<int>(file.bytes.size())), &BIO_free);
}

// Stands in when the caller gives no callback, so that the library never
// falls back to prompting on a terminal.
int no_pass_phrase(char *, int, int, void *)
{
    return 0;
}

} // namespace

X509Ptr load_certificate(const std::string &path)
{
    KeyFileBytes file;
    if (!read_key_file(path, file)) {
        return nullptr;
    }
    BioPtr bio = memory_bio(file);
    if (!bio) {
        return nullptr;
    }
    X509 *cert = has_pem_suffix(path) ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)
                                      : d2i_X509_bio(bio.get(), nullptr);
    return X509Ptr(cert);
}

EvpPkeyPtr load_private_key(const std::string &path, KeyPassCallback callback, void *arg)
{
    KeyFileBytes file;
    if (!read_key_file(path, file)) {
        return nullptr;
    }
    BioPtr bio = memory_bio(file);
    if (!bio) {
        return nullptr;
    }
    EVP_PKEY *key = nullptr;
    const bool pem = has_pem_suffix(path);
    // The suffix alone fixes the input format; the content is not probed for the other one. The
    // decoder writes its result through `&key`, so that variable has to stay in place until
    // decoding ends.
    OSSL_DECODER_CTX *decoder = OSSL_DECODER_CTX_new_for_pkey(&key, pem ? "PEM" : "DER", nullptr, nullptr,
                                                              EVP_PKEY_KEYPAIR, nullptr, nullptr);
    if (!decoder) {
        return nullptr;
    }
    // The callback must be installed before decoding starts, since the phrase is asked for while
    // the BIO is being read.
    const bool ok = OSSL_DECODER_CTX_set_pem_password_cb(decoder, callback ? callback : no_pass_phrase, arg) == 1
        && OSSL_DECODER_from_bio(decoder, bio.get()) == 1;
    OSSL_DECODER_CTX_free(decoder);
    if (!ok) {
        // Freeing is harmless when nothing was decoded, because EVP_PKEY_free accepts null.
        EVP_PKEY_free(key);
        return nullptr;
    }
    return EvpPkeyPtr(key);
}

std::string key_folder_of(const std::string &keyPath)
{
    // A backslash counts only when the path has no "/" at all: "a/b\c.pem" gives "a/", while
    // "b\c.pem" gives "b\".
    size_t cut = keyPath.rfind('/');
    if (cut == std::string::npos) {
        cut = keyPath.rfind('\\');
    }
    return cut == std::string::npos ? std::string() : keyPath.substr(0, cut + 1);
}

// The library supplies the buffer and its size. A return of 0 means no phrase, and a phrase longer
// than size - 1 bytes is cut without an error.
int key_pass_callback(char *buffer, int size, int /*rwflag*/, void *keyPath)
{
    if (!buffer || size <= 0) {
        return 0;
    }
    const std::string folder = keyPath ? key_folder_of(static_cast<const char *>(keyPath)) : std::string();
    const std::string passFile = folder + "key_pass.txt";
    KeyFileBytes file;
    if (!read_key_file(passFile, file)) {
        return 0;
    }
    // The first line, as far as the buffer holds it.
    const size_t room = static_cast<size_t>(size) - 1;
    size_t take = 0;
    while (take < file.bytes.size() && take < room && file.bytes[take] != '\n') {
        ++take;
    }
    std::copy(file.bytes.begin(), file.bytes.begin() + static_cast<std::ptrdiff_t>(take), buffer);
    buffer[take] = '\0';
    // The loop above stops only at a line feed, so a file with CR LF line ends still carries the
    // CR. For "secret\r\n" it copies 7 bytes and this cuts the result to 6. A NUL inside the line
    // ends the phrase too.
    const size_t length = std::strcspn(buffer, "\r\n");
    buffer[length] = '\0';
    return static_cast<int>(length);
}

std::string private_key_path_from_cert(const std::string &certPath)
{
    // Seven is the length of "crt.pem": three characters, a dot and a three-letter extension. The
    // three characters are replaced whatever they are, so "abc.pem" becomes "key.pem".
    if (certPath.size() < 7) {
        return std::string();
    }
    std::string keyPath = certPath;
    keyPath.replace(keyPath.size() - 7, 3, "key");
    const size_t crts = keyPath.find("crts");
    if (crts != std::string::npos) {
        keyPath.replace(crts, 4, "keys");
    }
    return keyPath;
}

bool is_ec_key(const EVP_PKEY *key)
{
    // Both names are tested because the library gives SM2 keys a type of their own, which does not
    // answer to "EC".
    return key && (EVP_PKEY_is_a(key, "EC") || EVP_PKEY_is_a(key, "SM2"));
}

bool is_sm2_key(const EVP_PKEY *key)
{
    return key && EVP_PKEY_is_a(key, "SM2");
}

std::string ec_curve_name(const EVP_PKEY *key)
{
    char name[80] = {};
    size_t length = 0;
    // The call fails when the name does not fit the 80 bytes, and that also gives an empty string.
    // `length` leaves out the terminating NUL.
    if (!key || EVP_PKEY_get_group_name(key, name, sizeof name, &length) != 1) {
        return std::string();
    }
    return std::string(name, length);
}

int key_bits(const EVP_PKEY *key)
{
    return key ? EVP_PKEY_get_bits(key) : 0;
}

size_t ec_coordinate_length(const EVP_PKEY *key)
{
    const int bits = key_bits(key);
    // Rounding up matters for 521 bits: (521 + 7) / 8 = 66, where plain division would give 65. A
    // size of zero or less gives 0, which ec_public_point refuses.
    return bits > 0 ? (static_cast<size_t>(bits) + 7) / 8 : 0;
}

bool ec_public_point(const EVP_PKEY *key, size_t coordinateLength, CryptoBuffer &x, CryptoBuffer &y)
{
    if (!is_ec_key(key) || coordinateLength == 0) {
        return false;
    }
    BIGNUM *bx = nullptr;
    BIGNUM *by = nullptr;
    // Each call allocates its number, so the first may exist when the second fails; both are freed
    // at the end on either outcome.
    bool ok = EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_EC_PUB_X, &bx) == 1
        && EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_EC_PUB_Y, &by) == 1;
    if (ok) {
        x.assign(coordinateLength, 0);
        y.assign(coordinateLength, 0);
        const int n = static_cast<int>(coordinateLength);
        // BN_bn2binpad pads with leading zeros and returns -1 when the number needs more than n
        // bytes. By then x and y have been resized, so their content means nothing after a false
        // return.
        ok = BN_bn2binpad(bx, x.data(), n) == n && BN_bn2binpad(by, y.data(), n) == n;
    }
    BN_free(bx);
    BN_free(by);
    return ok;
}
