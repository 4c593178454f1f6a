// The bit-text routines and the field readers. The readers work on machine
// words and must give what joining the digits' bit texts and cutting them
// gives; the oracle below does it the plain way with the bit-text routines,
// which in turn are checked against arithmetic. The input is a payload.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "rtl/exceptions.h"
#include "rtl/text_cut.h"
#include "udre/brennholm_functions.h"
#include "udre/message_fields.h"

namespace {

using fuzz::Require;
using rtl::Copy;

// The joined bit texts of `count` payload digits from 1-based position q.
std::string JoinedDigits(std::string_view payload, std::int64_t q, int count) {
  std::string joined;
  for (int k = 0; k < count; ++k) joined += udre::IntToBin4(udre::HexDigitToInt(Copy(payload, q + k, 1)));
  return joined;
}

double PlainFastCorrection(std::string_view payload, std::int64_t q) {
  const std::string joined = JoinedDigits(payload, q, 4);
  const std::string_view field = Copy(joined, 3, 12);
  if (Copy(field, 1, 1) == "1")
    return -(udre::BinToInt(udre::ComplementBits(Copy(field, 2, 11))) + 1) * 0.125;
  return udre::BinToInt(field) * 0.125;
}

std::int32_t PlainUdrei(std::string_view payload, std::int64_t q) {
  return udre::BinToInt(Copy(JoinedDigits(payload, q, 2), 3, 4));
}

void CheckFieldReaders(std::string_view payload) {
  for (std::size_t q = 1; q <= payload.size() + 4; ++q) {
    const auto at = static_cast<std::int64_t>(q);
    Require(udre::ReadFastCorrection(payload, q) == PlainFastCorrection(payload, at),
            "ReadFastCorrection equals the plain join");
    Require(udre::ReadUdrei(payload, q) == PlainUdrei(payload, at), "ReadUdrei equals the plain join");
  }
}

void CheckHexDigits(std::string_view payload) {
  for (std::size_t i = 0; i < payload.size(); ++i) {
    const char c = payload[i];
    const std::int32_t expected = (c >= '0' && c <= '9')   ? c - '0'
                                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                           : 9999;
    Require(udre::HexDigitToInt(payload.substr(i, 1)) == expected, "HexDigitToInt of one character");
    if (i + 1 < payload.size())
      Require(udre::HexDigitToInt(payload.substr(i, 2)) == udre::BadHexDigit,
              "HexDigitToInt of two characters");
  }
}

// Four bits for the low nibble, and one more "1" in front for each 1-bit above it.
void CheckIntToBin4(std::int32_t value) {
  std::string expected = "0000";
  if (value > 0) {
    for (int bit = 0; bit < 4; ++bit)
      if (value >> bit & 1) expected[static_cast<std::size_t>(3 - bit)] = '1';
    expected.insert(0, static_cast<std::size_t>(std::popcount(static_cast<std::uint32_t>(value) >> 4)), '1');
  }
  Require(udre::IntToBin4(value) == expected, "IntToBin4");
}

// Digits count with their own value at their place, modulo 2^32; anything
// else raises.
void CheckBinToInt(std::string_view text) {
  std::uint32_t expected = 0;
  bool digits_only = true;
  for (const char c : text) {
    if (c < '0' || c > '9') digits_only = false;
    expected = expected * 2u + static_cast<std::uint32_t>(c - '0');
  }
  try {
    const std::int32_t value = udre::BinToInt(text);
    Require(digits_only && static_cast<std::uint32_t>(value) == expected, "BinToInt of digits");
  } catch (const rtl::EConvertError&) {
    Require(!digits_only, "BinToInt raises only for a character that is not a digit");
  }
}

void CheckComplementBits(std::string_view text) {
  const std::string complement = udre::ComplementBits(text);
  Require(complement.size() == text.size(), "ComplementBits keeps the length");
  for (std::size_t i = 0; i < text.size(); ++i)
    Require(complement[i] == (text[i] == '0' ? '1' : '0'), "ComplementBits");
}

void CheckIntPow(std::int32_t base, std::int32_t exponent) {
  std::uint32_t expected = 1;
  for (std::uint32_t square = static_cast<std::uint32_t>(base), e = static_cast<std::uint32_t>(exponent);
       e > 0; e >>= 1, square *= square)
    if (e & 1) expected *= square;
  Require(static_cast<std::uint32_t>(udre::IntPow(base, exponent)) == expected, "IntPow");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  CheckFieldReaders(payload);
  CheckHexDigits(payload);
  CheckComplementBits(payload);
  CheckBinToInt(payload.substr(0, 64));
  std::int32_t word = 0;
  for (std::size_t i = 0; i < 4 && i < size; ++i) word = static_cast<std::int32_t>(word * 256u + data[i]);
  CheckIntToBin4(word);
  CheckIntToBin4(word & 0xFFFF);
  CheckIntPow(word, static_cast<std::int32_t>(size % 70));
  return 0;
}
