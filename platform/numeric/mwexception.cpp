#include "mwexception.h"

#include <cstdio>
#include <string>

const std::string& mwException::File() const {
  static const std::string none;
  return file_ ? *file_ : none;
}

void mclWriteExceptionReport(const mwException& error) {
  std::string first = "Exception!  File: ";
  first += error.HasFile() ? error.File() : std::string("No File Info.");
  first += ", Line: " + std::to_string(error.Line()) + "\n";
  std::fputs(first.c_str(), stdout);
  std::fflush(stdout);
  std::string second = "    " + error.Message() + "\n";
  std::fputs(second.c_str(), stdout);
  std::fflush(stdout);
}
