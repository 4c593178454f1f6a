// CRC-24Q, the parity of SBAS messages: polynomial 0x1864CFB, initial value 0,
// over message bits 0-225, stored in bits 226-249.
#pragma once

#include <cstdint>

#include "loggen/message_bits.h"

namespace loggen {

// CRC of the first `bitCount` bits of the message, most significant bit first.
uint32_t Crc24q(const MessageBits& bits, int bitCount = kCrcFirstBit);

// The CRC the message carries in bits 226-249.
inline uint32_t StoredCrc(const MessageBits& bits) { return bits.Get(kCrcFirstBit, kCrcBitCount); }

// Writes the CRC of bits 0-225 into bits 226-249.
inline void SetCrc(MessageBits& bits) { bits.Set(kCrcFirstBit, kCrcBitCount, Crc24q(bits)); }

}  // namespace loggen
