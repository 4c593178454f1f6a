// sbas_loggen: writes hourly SBAS message logs and their "downloaded.lst" into a directory.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "loggen/log_files.h"

namespace {

// Printed on --help and after every usage error. The defaults in brackets are those of
// HourlyLogOptions and GeneratorOptions.
constexpr char kUsage[] =
    "usage: sbas_loggen [options] DIR\n"
    "  --files N             hourly logs to write (1)\n"
    "  --seconds N           messages per log, one per second (3600)\n"
    "  --start TIME          first time stamp, YYYY-MM-DDThh:mm:ss (2024-03-01T00:00:00)\n"
    "  --geo PRN             GEO PRN in characters 1-3 (120)\n"
    "  --mask LIST           masked PRNs, e.g. 1-32,120 (the default)\n"
    "  --iodp N              issue of data of the mask (1)\n"
    "  --seed N              seed of the corrections (1)\n"
    "  --no-monitored        every UDREI 14 or 15: no PRN is monitored\n"
    "  --mask-every S        a type 1 every S seconds, 0 for none by period (30)\n"
    "  --no-mask-first       do not start every log with a type 1\n"
    "  --cycle S             types 2-5 once per S seconds (6)\n"
    "  --spare LIST          types of the other seconds in turn\n"
    "                        (6,7,9,6,10,12,6,17,18,6,25,26,6,63,0; add 24 for mixed)\n"
    "  --crlf                CR LF line ends (LF)\n"
    "  --inject F:L:KIND     insert a malformed line into log F before message L (from 0);\n"
    "                        KIND: empty, lower-hex, short-payload, bad-time, no-type,\n"
    "                        header, bad-crc\n"
    "  --list NAME           name of the list file (downloaded.lst)\n";

// A type of its own, not a std::exception, so the first catch in main separates bad command lines
// (exit 2 with usage) from failures while writing (exit 1).
struct UsageError {
  std::string message;
};

template <typename T>
T ParseNumber(std::string_view text, std::string_view option) {
  T value{};
  // from_chars must consume the whole text. Leading blanks, a plus sign, trailing characters and
  // out-of-range values all fail, and for an unsigned T so does a minus sign.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw UsageError{std::string(option) + ": not a number: " + std::string(text)};
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // When no separator is left, end is npos and substr takes the rest. Empty text or adjacent
    // separators yield empty parts, which ParseNumber then rejects.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// "1-32,120" -> 1, 2, ..., 32, 120
std::vector<int> ParseList(std::string_view text, std::string_view option) {
  std::vector<int> values;
  // An empty value gives an empty list; for example, --spare "" leaves MessageStream sending type
  // 63 in every spare second.
  if (text.empty()) return values;
  for (std::string_view part : Split(text, ',')) {
    const size_t dash = part.find('-');
    if (dash == std::string_view::npos) {
      values.push_back(ParseNumber<int>(part, option));
      continue;
    }
    // A leading minus counts as the dash, so "-3" fails with an empty first number.
    const int first = ParseNumber<int>(part.substr(0, dash), option);
    const int last = ParseNumber<int>(part.substr(dash + 1), option);
    // Bounding the span bounds how many values one range can add.
    if (last < first || last - first > 1000) throw UsageError{std::string(option) + ": bad range"};
    for (int v = first; v <= last; ++v) values.push_back(v);
  }
  return values;
}

loggen::Injection ParseInjection(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, ':');
  loggen::Injection injection;
  // Only the shape and KIND are checked here; whether FILE and LINE fall inside the logs is
  // checked later by WriteHourlyLogs through its validation.
  if (parts.size() != 3 || !loggen::ParseMalformation(parts[2], injection.kind))
    throw UsageError{"--inject: expected FILE:LINE:KIND, got " + std::string(text)};
  injection.file = ParseNumber<int>(parts[0], "--inject");
  injection.line = ParseNumber<int>(parts[1], "--inject");
  return injection;
}

}  // namespace

int main(int argc, char** argv) {
  loggen::HourlyLogOptions options;
  loggen::GeneratorOptions& messages = options.messages;
  std::string dir;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      // Advances i past the value, so the value is not read again as an option or as the
      // directory.
      auto value = [&]() -> std::string_view {
        if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
        return argv[++i];
      };
      // Repeated options overwrite earlier ones, except --inject, which adds to the list. Any
      // other argument starting with '-', even '-' alone, is rejected, and the first non-option
      // argument is the directory.
      if (arg == "--files") options.fileCount = ParseNumber<int>(value(), arg);
      else if (arg == "--seconds") options.secondsPerFile = ParseNumber<int>(value(), arg);
      else if (arg == "--start") {
        const auto start = loggen::ParseCivilTime(value());
        if (!start) throw UsageError{"--start: expected a valid YYYY-MM-DDThh:mm:ss"};
        messages.start = *start;
      } else if (arg == "--geo") messages.geoPrn = ParseNumber<int>(value(), arg);
      else if (arg == "--mask") messages.mask = ParseList(value(), arg);
      else if (arg == "--iodp") messages.iodp = ParseNumber<int>(value(), arg);
      else if (arg == "--seed") messages.seed = ParseNumber<uint64_t>(value(), arg);
      else if (arg == "--no-monitored") messages.noMonitoredPrn = true;
      else if (arg == "--mask-every") messages.maskEvery = ParseNumber<int>(value(), arg);
      else if (arg == "--no-mask-first") messages.maskFirstInFile = false;
      else if (arg == "--cycle") messages.fastCycle = ParseNumber<int>(value(), arg);
      else if (arg == "--spare") messages.spareTypes = ParseList(value(), arg);
      else if (arg == "--crlf") options.crlf = true;
      else if (arg == "--inject") options.injections.push_back(ParseInjection(value()));
      else if (arg == "--list") options.listName = std::string(value());
      else if (arg == "--help" || arg == "-h") {
        // Returns at once, so options after --help are not examined.
        std::fputs(kUsage, stdout);
        return 0;
      } else if (!arg.empty() && arg[0] == '-') throw UsageError{"unknown option " + std::string(arg)};
      else if (dir.empty()) dir = arg;
      else throw UsageError{"more than one directory given"};
    }
    if (dir.empty()) throw UsageError{"no directory given"};
  } catch (const UsageError& error) {
    std::fprintf(stderr, "sbas_loggen: %s\n%s", error.message.c_str(), kUsage);
    return 2;
  }

  try {
    // Invalid option values surface here as exceptions, as failed writes do, and give exit status
    // 1.
    loggen::WriteHourlyLogs(dir, options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sbas_loggen: %s\n", error.what());
    return 1;
  }
  return 0;
}
