// AES key wrap with the default initial value 0xA6A6A6A6A6A6A6A6: the form in
// which key material travels under a key-encryption key in the EXIP key blob.
#ifndef KVN_IMG_KEYWRAP_H
#define KVN_IMG_KEYWRAP_H

#include <cstddef>
#include <cstdint>

// Wraps `blocks` 64-bit blocks (blocks >= 2) of `in` under the 128-bit `kek`.
// `out` receives 8 * (blocks + 1) bytes: the integrity value A followed by
// R1..Rn. Returns false only when the block count is out of range or the
// cipher refuses the key.
bool aes_key_wrap_blocks(const uint8_t* in, size_t blocks, uint8_t* out, const uint8_t kek[16]);

// The EXIP form: a 40-byte plaintext (five blocks) wrapped into 48 bytes.
bool aes_key_wrap(const uint8_t in[40], uint8_t out[48], const uint8_t kek[16]);

#endif  // KVN_IMG_KEYWRAP_H
