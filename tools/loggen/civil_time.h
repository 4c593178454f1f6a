// Calendar date and time of day in whole seconds (UTC, Gregorian calendar, no leap seconds).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace loggen {

struct CivilTime {
  int year = 2024;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

bool IsValid(const CivilTime& t);
int64_t ToSeconds(const CivilTime& t);  // seconds since 1970-01-01 00:00:00
CivilTime FromSeconds(int64_t seconds);
CivilTime AddSeconds(const CivilTime& t, int64_t seconds);

// "YYYY-MM-DDThh:mm:ss" (or a blank in place of the T); nothing if malformed or invalid.
std::optional<CivilTime> ParseCivilTime(std::string_view text);

}  // namespace loggen
