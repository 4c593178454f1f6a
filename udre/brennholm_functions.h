// BrennholmFunctions: the bit-text conversions all message decoding rests on,
// and the reader of a log line's message type.
//
// A bit text is a text of "0"/"1" characters, most significant bit first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace udre {

// What HexDigitToInt gives for anything but one upper-case hexadecimal digit.
inline constexpr std::int32_t BadHexDigit = 9999;

// "0".."9", "A".."F" to 0..15; every other text (lower case, empty, longer
// than one character) to BadHexDigit.
std::int32_t HexDigitToInt(std::string_view text);

// 0..15 to four bit characters; a negative value gives "0000"; above 15
// each 1-bit beyond the lowest four puts one more "1" in front (9999 gives
// eight "1" characters).
std::string IntToBin4(std::int32_t value);

// The base-2 value of a bit text; a digit "2".."9" counts with its own value
// at its place, any other character raises EConvertError; 32-bit wrapping.
std::int32_t BinToInt(std::string_view bits);

// Every "0" becomes "1", every other character "0".
std::string ComplementBits(std::string_view bits);

// base to the power exponent by repeated multiplication (1 for exponent <= 0),
// wrapping modulo 2^32.
std::int32_t IntPow(std::int32_t base, std::int32_t exponent);

// The decimal message type of a log line: the text from character 23 up to
// the first blank after it. EConvertError when it is not an integer (no blank,
// a line of 22 characters or fewer, a blank at character 23, a non-digit).
std::int32_t GetMessageType(std::string_view line);

}  // namespace udre
