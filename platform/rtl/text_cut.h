// Cutting texts by 1-based positions. A cut never fails: a start below 1
// counts as 1, a start past the end or a count below 1 gives the empty text,
// and a count reaching past the end stops there.
#pragma once

#include <cstdint>
#include <string_view>

namespace rtl {

constexpr std::string_view Copy(std::string_view text, std::int64_t index, std::int64_t count) {
  if (index < 1) index = 1;
  if (count <= 0 || index > static_cast<std::int64_t>(text.size())) return {};
  return text.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

// 1-based position of the first occurrence of c, 0 if there is none.
constexpr std::int64_t Pos(char c, std::string_view text) {
  const std::size_t at = text.find(c);
  return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

// The text from 1-based position `index` to its end.
constexpr std::string_view CopyFrom(std::string_view text, std::int64_t index) {
  return Copy(text, index, static_cast<std::int64_t>(text.size()) - index + 1);
}

}  // namespace rtl
