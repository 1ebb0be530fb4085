/*
 * Computes the CRC one byte at a time from a table built at compile time; the short form starts
 * the resumable one at 0, so data can be fed in pieces.
 */
#include "framework/core/CPDataChecksum.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        uint16_t crc = static_cast<uint16_t>(n);
        // The low bit shifted out decides whether 0xA001, 0x8005 with its bits reversed, is folded
        // in: n = 1 ends as 0xC0C1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        table[n] = crc;
    }
    return table;
}

constexpr auto kTable = makeTable();

}  // namespace

int CPCRC16(const void* bytes, unsigned int count)
{
    return CPCRC16(0, bytes, count);
}

int CPCRC16(int crc, const void* bytes, unsigned int count)
{
    // Kept unsigned throughout: sign-extended table entries would feed their
    // upper bits back into the CRC.
    uint16_t value = static_cast<uint16_t>(crc);
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (unsigned int i = 0; i < count; ++i)
        value = static_cast<uint16_t>((value >> 8) ^ kTable[(value ^ data[i]) & 0xFF]);
    return value;
}
