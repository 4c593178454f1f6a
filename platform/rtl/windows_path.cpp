/*
 * Replaces every backslash with a slash and leaves every other byte as it is.
 */
#include "rtl/windows_path.h"

#include <algorithm>

namespace rtl {

std::string ToLocalPath(std::string_view windows_path) {
  std::string path(windows_path);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace rtl
