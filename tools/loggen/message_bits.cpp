/*
 * Packs and unpacks most-significant-bit-first fields of a 256-bit SBAS message held in 32 bytes,
 * with bit 0 as the top bit of byte 0. It also converts the whole array to and from 64 hex digits.
 */
#include "loggen/message_bits.h"

#include <algorithm>
#include <cassert>

namespace loggen {

// Both walk the field a byte at a time: the part of the field inside each byte at once.
void MessageBits::Set(int first, int width, uint32_t value) {
  assert(width >= 1 && width <= 32 && first >= 0 && first + width <= 256);
  for (int bit = first, remaining = width; remaining > 0;) {
    // Example: first 5 and width 6 write 3 bits into byte 0 at shift 0, then 3 bits into byte 1 at
    // shift 5. The mask clears only those bits, and value bits above width are dropped.
    const int offset = bit % 8;
    const int take = std::min(8 - offset, remaining);
    const int shift = 8 - offset - take;
    const uint32_t low = (1u << take) - 1;
    const uint32_t part = (value >> (remaining - take)) & low;
    uint8_t& byte = bytes_[static_cast<size_t>(bit / 8)];
    byte = static_cast<uint8_t>((byte & ~(low << shift)) | (part << shift));
    bit += take;
    remaining -= take;
  }
}

uint32_t MessageBits::Get(int first, int width) const {
  assert(width >= 1 && width <= 32 && first >= 0 && first + width <= 256);
  uint32_t value = 0;
  for (int bit = first, remaining = width; remaining > 0;) {
    const int offset = bit % 8;
    const int take = std::min(8 - offset, remaining);
    const int shift = 8 - offset - take;
    value = (value << take) | ((bytes_[static_cast<size_t>(bit / 8)] >> shift) & ((1u << take) - 1));
    bit += take;
    remaining -= take;
  }
  return value;
}

void MessageBits::SetSigned(int first, int width, int32_t value) {
  Set(first, width, static_cast<uint32_t>(value));  // low bits are the two's complement
}

std::string MessageBits::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // The six pad bits are written as well, so the text is always 64 digits.
  std::string hex(kHexDigitCount, '0');
  for (int i = 0; i < 32; ++i) {
    hex[2 * i] = kDigits[bytes_[i] >> 4];
    hex[2 * i + 1] = kDigits[bytes_[i] & 0x0F];
  }
  return hex;
}

std::optional<MessageBits> MessageBits::FromHex(std::string_view hex) {
  if (hex.size() != kHexDigitCount) return std::nullopt;
  MessageBits bits;
  for (int i = 0; i < kHexDigitCount; ++i) {
    const char c = hex[i];
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else return std::nullopt;
    // bytes_ starts all zero, so OR-ing in the high nibble (even i) and then the low one builds
    // each byte.
    bits.bytes_[i / 2] |= static_cast<uint8_t>(i % 2 == 0 ? v << 4 : v);
  }
  return bits;
}

}  // namespace loggen
