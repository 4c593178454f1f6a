#include "atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "image.h"

namespace chartrender {
namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
  throw ImageWriteError("cannot write \"" + path + "\": " + what + ": " + std::strerror(error));
}

// Opens a fresh temporary file beside path; O_EXCL makes a name taken by
// anyone else fail instead of being reused.
int OpenTemporary(const std::string& path, std::string& temp_path) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = DirectoryOf(path) + "/." + BaseNameOf(path) + ".tmp" +
                           std::to_string(static_cast<long>(getpid())) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = stem + std::to_string(counter++);
    const int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (path.empty() || path.back() == '/') Fail(path, "not a file name", EISDIR);
  std::string temp_path;
  const int fd = OpenTemporary(path, temp_path);
  if (fd < 0) Fail(path, "cannot create temporary file", errno);

  if (!WriteAll(fd, bytes)) {
    const int error = errno;
    close(fd);
    unlink(temp_path.c_str());
    Fail(path, "write failed", error);
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temp_path.c_str());
    Fail(path, "write failed", error);
  }
  if (rename(temp_path.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temp_path.c_str());
    Fail(path, "cannot replace file", error);
  }
}

}  // namespace chartrender
