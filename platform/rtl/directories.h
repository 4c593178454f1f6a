// Directory creation.
#pragma once

#include <string_view>

namespace rtl {

// Makes one directory (Windows path rules); true when it was made. An
// existing directory, a missing parent or any other failure gives false
// and raises nothing.
bool CreateDir(std::string_view path);

}  // namespace rtl
