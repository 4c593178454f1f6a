/*
 * Makes one directory from a Windows-style path; an empty path or one holding a NUL gives false
 * without calling mkdir.
 */
#include "rtl/directories.h"

#include <sys/stat.h>

#include "rtl/windows_path.h"

namespace rtl {

bool CreateDir(std::string_view path) {
  const std::string local = ToLocalPath(path);
  if (local.empty() || local.find('\0') != std::string::npos) return false;
  return ::mkdir(local.c_str(), 0777) == 0;
}

}  // namespace rtl
