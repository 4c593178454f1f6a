/*
 * Reads text line by line through a 1 MiB buffer whose unread part lies between begin_ and end_;
 * Fill refills it from the start. Reset opens the file and must come before ReadLine, Eof and
 * Close, which all check for an open descriptor. Every failure raises EInOutError quoting an
 * excerpt of the name.
 */
#include "rtl/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rtl/diagnostic_text.h"
#include "rtl/exceptions.h"
#include "rtl/regular_file.h"
#include "rtl/windows_path.h"

namespace rtl {

TextFile::~TextFile() {
  if (fd_ >= 0) ::close(fd_);
}

void TextFile::Assign(std::string_view name) { name_ = name; }

void TextFile::Raise(std::string_view what) const {
  throw EInOutError("\"" + DiagnosticExcerpt(name_) + "\": " + std::string(what));
}

void TextFile::RaiseErrno(std::string_view what) const {
  Raise(std::string(what) + ": " + std::strerror(errno));
}

void TextFile::RequireOpen() const {
  if (fd_ < 0) Raise("file not open");
}

void TextFile::Reset() {
  if (fd_ >= 0) Close();
  // An empty list entry names no file; it is refused like a missing one.
  if (name_.empty()) Raise("empty file name");
  const std::string path = ToLocalPath(name_);
  if (path.find('\0') != std::string::npos) Raise("invalid file name");
  const int fd = OpenRegularFile(path.c_str(), O_RDONLY);
  if (fd < 0) RaiseErrno("cannot open");
  fd_ = fd;
  // Kept through Close, so reopening reuses the same buffer.
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  begin_ = end_ = 0;
}

bool TextFile::Fill() {
  begin_ = end_ = 0;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.get(), kBufferSize);
    if (got >= 0) {
      end_ = static_cast<std::size_t>(got);
      return got > 0;
    }
    if (errno != EINTR) RaiseErrno("read failed");
  }
}

void TextFile::ReadLine(std::string& line) {
  RequireOpen();
  line.clear();
  for (;;) {
    if (begin_ == end_ && !Fill()) return;  // end of file: the line so far
    const char* start = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const void* lf = std::memchr(start, '\n', available);
    if (lf == nullptr) {
      line.append(start, available);
      begin_ = end_;
      // With no LF left, the whole rest joins the line and the search goes on after a refill.
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    line.append(start, length);
    begin_ += length + 1;
    // Only a CR right before an LF is dropped; a CR that ends the file without an LF stays.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return;
  }
}

bool TextFile::Eof() {
  RequireOpen();
  return begin_ == end_ && !Fill();
}

void TextFile::Close() {
  RequireOpen();
  const int fd = fd_;
  // Marked closed before close runs, so a failing close leaves no descriptor for the destructor to
  // close again.
  fd_ = -1;
  begin_ = end_ = 0;
  if (::close(fd) != 0 && errno != EINTR) RaiseErrno("close failed");
}

}  // namespace rtl
