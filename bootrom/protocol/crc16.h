#ifndef KVN_CRC16_H
#define KVN_CRC16_H

#include <cstdint>

namespace Utils {

// CRC-16/XMODEM accumulator of the UART frames: polynomial 0x1021, initial
// value 0, most significant bit first, no final XOR. Feed the bytes in any
// number of pieces; "123456789" gives 0x31C3.
class Crc16
{
public:
    Crc16() = default;

    void update(const unsigned char *bytes, unsigned int count);
    uint16_t value() const { return m_crc; }

private:
    uint16_t m_crc = 0;
};

} // namespace Utils

#endif // KVN_CRC16_H
