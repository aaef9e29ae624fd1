#include "crc16.h"

#include <array>

namespace Utils {

namespace {

// One table step per byte instead of eight shifts per byte: frames of a
// multi-megabyte transfer all pass through here.
constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned int byte = 0; byte < 256; ++byte) {
        uint16_t crc = static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = makeTable();

} // namespace

void Crc16::update(const unsigned char *bytes, unsigned int count)
{
    uint16_t crc = m_crc;
    for (unsigned int i = 0; i < count; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ kTable[((crc >> 8) ^ bytes[i]) & 0xFF]);
    m_crc = crc;
}

} // namespace Utils
