#pragma once
// Certificates and private keys of the image builder: loading (PEM or DER),
// the pass-phrase file beside a key, the certificate-to-key path rule and
// facts about EC public keys.

#include "crypto_types.h"

#include <openssl/types.h>

#include <memory>
#include <string>

struct X509Deleter {
    void operator()(X509 *cert) const;
};
struct EvpPkeyDeleter {
    void operator()(EVP_PKEY *key) const;
};
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyDeleter>;

// Certificates, keys and "key_pass.txt" are read whole through the one
// opener (input_file.h): a file that is not a regular file or is larger than
// InputBounds::kKeyFileBytes is refused with a message naming it.

// A PEM certificate when the path ends in ".pem" (any case), else DER; null
// on failure.
X509Ptr load_certificate(const std::string &path);

// Pass-phrase callback in the library's form: fills `buffer` (at most `size`
// bytes) and returns the phrase's length.
using KeyPassCallback = int (*)(char *buffer, int size, int rwflag, void *arg);

// A PEM private key when the path ends in ".pem" (any case), else PKCS#8 DER
// (encrypted or not). Encrypted keys take their pass phrase from `callback`
// with `arg`; without a callback they fail to load. Null on failure.
EvpPkeyPtr load_private_key(const std::string &path, KeyPassCallback callback, void *arg);

// Folder part of a key path: up to and including its last "/", or its last
// "\" when there is no "/"; empty (the current folder) when there is none.
std::string key_folder_of(const std::string &keyPath);

// The pass-phrase callback of the builder; `keyPath` is the key file's path
// (a NUL-terminated string). Reads the first line of "key_pass.txt" in the
// key's folder, cut at the first carriage return or line feed, and returns
// its length; 0 when the file cannot be opened or is refused. The phrase is
// never printed.
int key_pass_callback(char *buffer, int size, int rwflag, void *keyPath);

// Private key path of a certificate: the three characters before the
// extension become "key" and the first "crts" becomes "keys", so
// ".../crts/name_crt.pem" maps to ".../keys/name_key.pem". Empty when the
// path is too short to hold "crt" and an extension.
std::string private_key_path_from_cert(const std::string &certPath);

// True for an EC key of any curve, including SM2.
bool is_ec_key(const EVP_PKEY *key);
// True only for a key of the library's SM2 type (an SM2 curve key).
bool is_sm2_key(const EVP_PKEY *key);
// The curve's name as the library gives it ("prime256v1", "SM2", ...), or
// empty for a key without a named group.
std::string ec_curve_name(const EVP_PKEY *key);
// Key size in bits.
int key_bits(const EVP_PKEY *key);
// Coordinate length c of an EC key: its bits / 8 rounded up (32, 48, 66).
size_t ec_coordinate_length(const EVP_PKEY *key);

// The affine public point X and Y of an EC key, each left-padded to
// `coordinateLength` bytes. False when they cannot be retrieved or do not
// fit.
bool ec_public_point(const EVP_PKEY *key, size_t coordinateLength, CryptoBuffer &x, CryptoBuffer &y);
