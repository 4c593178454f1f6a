/*
 * Computes CRC-24Q over a leading run of message bits. Whole bytes go through a 256-entry table
 * built at compile time, then any remaining bits go through one at a time with the same
 * polynomial. For the default 226 bits that is 28 bytes and two single bits.
 */
#include "loggen/crc24q.h"

#include <array>

namespace loggen {
namespace {

constexpr uint32_t kPolynomial = 0x1864CFB;

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t crc = byte << 16;
    for (int i = 0; i < 8; ++i) {
      crc <<= 1;
      if (crc & 0x1000000) crc ^= kPolynomial;
    }
    table[byte] = crc & 0xFFFFFF;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

uint32_t Crc24q(const MessageBits& bits, int bitCount) {
  const auto& bytes = bits.Bytes();
  uint32_t crc = 0;
  int bit = 0;
  // Whole bytes through the table, the rest (226 is not a multiple of 8) bit by bit.
  for (; bit + 8 <= bitCount; bit += 8) crc = ((crc << 8) & 0xFFFFFF) ^ kTable[(crc >> 16) ^ bytes[bit / 8]];
  for (; bit < bitCount; ++bit) {
    crc ^= bits.Get(bit, 1) << 23;
    crc <<= 1;
    if (crc & 0x1000000) crc ^= kPolynomial;
    crc &= 0xFFFFFF;
  }
  return crc;
}

}  // namespace loggen
