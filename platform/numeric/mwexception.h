// The exception that every run-time error becomes: a message, a source file
// that may be absent, and a line number.
#pragma once

#include <exception>
#include <optional>
#include <string>

class mwException : public std::exception {
 public:
  explicit mwException(std::string message, std::optional<std::string> file = std::nullopt, int line = 0)
      : message_(std::move(message)), file_(std::move(file)), line_(line) {}

  const std::string& Message() const { return message_; }
  bool HasFile() const { return file_.has_value(); }
  const std::string& File() const;  // empty text when absent
  int Line() const { return line_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
  std::optional<std::string> file_;
  int line_;
};

// Writes the two-line exception report to standard output, flushed after
// each line:
//   "Exception!  File: " + file (or "No File Info.") + ", Line: " + line
//   "    " + message
void mclWriteExceptionReport(const mwException& error);
