// A piece of outside text fit to quote in a diagnosis on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// The text with every byte that is not printable ASCII written as \xHH, cut
// to at most kDiagnosticExcerptLength characters; a cut text ends in "..."
// and the length of the whole text, as in "ABC... (5242880 bytes)".
std::string DiagnosticExcerpt(std::string_view text);

constexpr std::size_t kDiagnosticExcerptLength = 80;

}  // namespace rtl
