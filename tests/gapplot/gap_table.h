// Gap tables for the trellmon tests: records of 32 numbers, an integer, the
// day of year and the gaps of message types 0 to 29.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

struct GapRecord {
  std::string day;          // as written in the file
  std::map<int, int> gaps;  // message type -> gap; the others are 0
};

// One record per line, or with separator between any two numbers.
inline std::string GapTable(const std::vector<GapRecord>& records, const std::string& separator = " ") {
  std::ostringstream text;
  for (const GapRecord& record : records) {
    text << "7" << separator << record.day;
    for (int type = 0; type < 30; ++type) {
      auto it = record.gaps.find(type);
      text << separator << (it == record.gaps.end() ? 0 : it->second);
    }
    text << "\n";
  }
  return text.str();
}
