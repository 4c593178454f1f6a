/*
 * Writes console lines by adding CR LF and calling write until every byte is out. A partial write
 * continues where it stopped, EINTR retries, and any other error raises EInOutError.
 * PrepareConsole ignores SIGPIPE so that a closed reader ends up as that error.
 */
#include "rtl/console.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "rtl/exceptions.h"

namespace rtl {

void WriteLineTo(int fd, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text);
  line.append("\r\n");
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw EInOutError(std::string("console write failed: ") + std::strerror(errno));
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

void WriteLine(std::string_view text) { WriteLineTo(STDOUT_FILENO, text); }

void PrepareConsole() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace rtl
