// CRC-32 of IEEE 802.3: reflected polynomial 0xEDB88320, initial value
// 0xFFFFFFFF, final complement (check value 0xCBF43926 for "123456789").
#ifndef KVN_IMG_CRC32_H
#define KVN_IMG_CRC32_H

#include <cstddef>
#include <cstdint>

class Crc32 {
public:
    Crc32() { start(); }
    void start() { m_state = 0xFFFFFFFFu; }
    // Carry-less multiplication folds the data where the processor has it
    // (an image's firmware is CRC'd at memory speed); tables elsewhere.
    void update(const void* data, size_t size);
    uint32_t final() const { return ~m_state; }
    static uint32_t of(const void* data, size_t size) {
        Crc32 crc;
        crc.update(data, size);
        return crc.final();
    }

private:
    uint32_t m_state;
};

// The two ways update() computes, each on the running (uncomplemented)
// register; both give the same register for the same bytes.
namespace Crc32Paths {
uint32_t tables(uint32_t state, const uint8_t* data, size_t size);
// Whether folded() can run on this processor.
bool foldingAvailable();
uint32_t folded(uint32_t state, const uint8_t* data, size_t size);
}  // namespace Crc32Paths

#endif  // KVN_IMG_CRC32_H
