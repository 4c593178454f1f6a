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
// A line that standard output does not take (closed, full, a broken pipe)
// goes to standard error instead, and so do the lines after it.
void mclWriteExceptionReport(const mwException& error);

// Called in a handler: writes the report of the exception being handled, an
// mwException as it is and any other failure (std::bad_alloc, a library's
// std::exception) by its message, without source file.
void mclReportCurrentException();
