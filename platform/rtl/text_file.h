// A read-only text file read line by line. Every failing operation (open,
// read, end test, close, or any of them on a file that is not open) raises
// EInOutError.
//
// Lines end at LF; a CR directly before the LF is not part of the line, any
// other character (a lone CR included) is. The last line needs no line
// break. A read at the end of the file gives the empty line, so a file of no
// bytes delivers one empty line and a file whose last line ends with a line
// break delivers no extra one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace rtl {

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Names the file for the next Reset (Windows path rules); no file access.
  void Assign(std::string_view name);
  const std::string& Name() const { return name_; }

  // Opens the named file for reading from its start (closing it first if it
  // is open). An empty name, a missing or unreadable file and anything but a
  // regular file (a directory, a FIFO, a device) are refused.
  void Reset();
  // Reads the next line into `line`, reusing its storage.
  void ReadLine(std::string& line);
  bool Eof();
  void Close();

 private:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

  [[noreturn]] void Raise(std::string_view what) const;
  [[noreturn]] void RaiseErrno(std::string_view what) const;
  void RequireOpen() const;
  bool Fill();  // false at the end of the file

  std::string name_;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace rtl
