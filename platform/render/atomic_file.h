// Replacing a file without ever leaving a half-written one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chartrender {

// Writes bytes to a new temporary file in the target's directory and renames
// it over path. On any failure the temporary is removed, an existing file at
// path is left as it was, and ImageWriteError is raised.
void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace chartrender
