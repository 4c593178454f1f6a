// Helpers of the generator tests: an independent bit reader on hex text, file reading and
// a scratch directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace loggen_test {

// Bits first .. first + width - 1 of a message written as hex, bit 0 = the top bit of digit 1.
inline uint32_t HexBits(const std::string& hex, int first, int width) {
  uint32_t value = 0;
  for (int bit = first; bit < first + width; ++bit) {
    const char c = hex.at(static_cast<size_t>(bit / 4));
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = (value << 1) | ((digit >> (3 - bit % 4)) & 1);
  }
  return value;
}

inline int32_t HexSignedBits(const std::string& hex, int first, int width) {
  const uint32_t raw = HexBits(hex, first, width);
  return (raw & (1u << (width - 1))) ? static_cast<int32_t>(raw) - (1 << width) : static_cast<int32_t>(raw);
}

// CRC-24Q computed bit by bit, independent of the library's table.
inline uint32_t BitwiseCrc24q(const std::string& hex) {
  uint32_t crc = 0;
  for (int bit = 0; bit < 226; ++bit) {
    crc ^= HexBits(hex, bit, 1) << 23;
    crc = (crc << 1) ^ ((crc & 0x800000) ? 0x1864CFB : 0);
    crc &= 0xFFFFFF;
  }
  return crc;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lines split at LF; a CR before the LF is kept so tests can check line ends.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

inline std::string Payload(const std::string& line) {
  const size_t blank = line.find(' ', 22);
  return blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

inline int TypeField(const std::string& line) { return std::stoi(line.substr(22)); }

class ScratchDir {
 public:
  ScratchDir() {
    static int made = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("loggen_" + std::to_string(::getpid()) + "_" + info->name() + "_" + std::to_string(++made));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace loggen_test
