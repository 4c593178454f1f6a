// File names are written as on Windows: "\" separates directories. On this
// system "/" does, so names are translated before a file is opened or a
// directory is made.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

std::string ToLocalPath(std::string_view windows_path);

}  // namespace rtl
