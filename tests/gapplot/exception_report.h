// The two report lines the run-time writes for an error raised with a message.
#pragma once

#include <string>

#include "numeric.h"

inline std::string ReportFor(const std::string& message) {
  try {
    mwCppErrorHandler(message.c_str(), true);
  } catch (const mwException& error) {
    return "Exception!  File: " + error.File() + ", Line: " + std::to_string(error.Line()) + "\n    " +
           message + "\n";
  }
  return "";
}
