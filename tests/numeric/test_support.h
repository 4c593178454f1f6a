// Helpers of the run-time tests: a fixture holding a library reference,
// standard-output capture, and quick value builders.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "numeric.h"

// Every test runs with the run-time initialised (one library reference).
class RuntimeTest : public ::testing::Test {
 protected:
  mwLibraryInitBuiltins reference_;
};

// Captures what is written to file descriptor 1 while it lives.
class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    file_ = std::tmpfile();
    saved_ = dup(1);
    dup2(fileno(file_), 1);
  }
  ~StdoutCapture() { Stop(); }
  std::string Stop() {
    if (saved_ >= 0) {
      std::fflush(stdout);
      dup2(saved_, 1);
      close(saved_);
      saved_ = -1;
      std::rewind(file_);
      char buffer[4096];
      std::size_t got;
      while ((got = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, got);
      std::fclose(file_);
    }
    return text_;
  }

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
  std::string text_;
};

inline mwArray Row(const std::vector<double>& values) {
  return mwArray::DoubleMatrix(1, int(values.size()), values);
}
inline mwArray Column(const std::vector<double>& values) {
  return mwArray::DoubleMatrix(int(values.size()), 1, values);
}
inline mwArray Colon() { return mclCall1(mlxColon, {}); }
inline std::vector<std::string> Rows(const mwArray& text) {
  std::vector<std::string> rows;
  for (int r = 1; r <= text.Rows(); ++r) rows.push_back(text.RowText(r));
  return rows;
}
// The message of the error that call raises ("" if none).
template <typename Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const mwException& error) {
    return error.Message();
  }
  return "";
}
