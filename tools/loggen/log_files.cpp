/*
 * Formats message-log lines, makes malformed variants of them, and writes the hourly logs and
 * their list. WriteHourlyLogs validates the options, then pulls one message per second from a
 * single MessageStream across all files. It formats each line, inserts the requested malformed
 * lines at their positions, writes each file through a temporary name, and writes the list last.
 */
#include "loggen/log_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace loggen {
namespace {

// A search for a blank that starts here skips the time stamp, whose fields are separated by
// blanks, and finds the blank after the type.
constexpr size_t kTypeColumn = 22;  // 0-based index of character 23
constexpr size_t kShortPayloadDigits = 32;

void WriteFileAtomically(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    // The stream is checked after close, so a failed flush also counts. The partial file is then
    // removed, and any existing target is left untouched because the rename is never reached.
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw std::runtime_error("cannot write " + temporary.string());
    }
  }
  // rename replaces an existing file of the same name and throws std::filesystem::filesystem_error
  // on failure.
  std::filesystem::rename(temporary, path);
}

void Validate(const HourlyLogOptions& options) {
  const GeneratorOptions& m = options.messages;
  if (options.fileCount < 0 || options.secondsPerFile < 1)
    throw std::invalid_argument("file count must be >= 0 and seconds per file >= 1");
  if (m.geoPrn < 0 || m.geoPrn > 999) throw std::invalid_argument("GEO PRN must be 0..999");
  if (m.iodp < 0 || m.iodp > 3) throw std::invalid_argument("IODP must be 0..3");
  if (m.fastCycle < 1 || m.maskEvery < 0) throw std::invalid_argument("bad schedule periods");
  for (int type : m.spareTypes)
    if (type < 0 || type > 63) throw std::invalid_argument("message types are 0..63");
  // Computed in 64 bits so that a large file count times seconds per file cannot overflow int. The
  // end check matters because lines carry only two-digit years.
  const int64_t span = int64_t{options.fileCount} * options.secondsPerFile;
  const CivilTime end = AddSeconds(m.start, span);
  if (!IsValid(m.start) || m.start.year < 2000 || end.year > 2099)
    throw std::invalid_argument("time stamps must lie in the years 2000 to 2099");
  for (const Injection& injection : options.injections)
    if (injection.file < 0 || injection.file >= options.fileCount || injection.line < 0 ||
        injection.line > options.secondsPerFile)
      throw std::invalid_argument("injection outside the logs");
}

}  // namespace

std::string FormatLogLine(int geoPrn, const CivilTime& time, int type, std::string_view hex) {
  char stamp[32];
  // Only yy of the year is written; Validate keeps every time stamp within 2000-2099 for that.
  std::snprintf(stamp, sizeof stamp, "%03d %02d %02d %02d %02d %02d %02d %d ", geoPrn, time.year % 100,
                time.month, time.day, time.hour, time.minute, time.second, type);
  std::string line(stamp);
  line += hex;
  return line;
}

std::string FormatLogLine(int geoPrn, const LogMessage& message) {
  return FormatLogLine(geoPrn, message.time, message.type, message.bits.ToHex());
}

std::string MalformLine(std::string_view goodLine, Malformation kind) {
  std::string line(goodLine);
  const size_t blank = line.find(' ', kTypeColumn);
  // Without a blank after the type, the payload is taken as empty at the end of the line.
  const size_t payload = blank == std::string::npos ? line.size() : blank + 1;
  switch (kind) {
    case Malformation::EmptyLine:
      return {};
    case Malformation::LowerCaseHex:
      std::transform(line.begin() + static_cast<std::ptrdiff_t>(payload), line.end(),
                     line.begin() + static_cast<std::ptrdiff_t>(payload),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return line;
    case Malformation::ShortPayload:
      return line.substr(0, std::min(line.size(), payload + kShortPayloadDigits));
    case Malformation::BadTimeStamp:
      // Characters 8-9 hold the month.
      return line.replace(7, 2, "13");
    case Malformation::MissingTypeField:
      // Keeps the time stamp and its trailing blank (characters 1-22), then the payload.
      return line.substr(0, kTypeColumn) + line.substr(payload);
    case Malformation::HeaderLine:
      return "SBAS message log, GEO " + line.substr(0, 3);
    case Malformation::BadCrc: {
      // Flip the last CRC bit, bit 249: the second bit of payload digit 63.
      const size_t digit = payload + 62;
      if (digit >= line.size()) return line;
      const char c = line[digit];
      // Digit 63 spans bits 248-251 with bit 248 as 0x8, so 0x4 is bit 249. The decoding assumes
      // upper-case digits, as ToHex writes them.
      const int value = (c <= '9' ? c - '0' : c - 'A' + 10) ^ 0x4;
      line[digit] = "0123456789ABCDEF"[value];
      return line;
    }
  }
  return line;
}

bool ParseMalformation(std::string_view name, Malformation& kind) {
  static const std::pair<std::string_view, Malformation> kNames[] = {
      {"empty", Malformation::EmptyLine},
      {"lower-hex", Malformation::LowerCaseHex},
      {"short-payload", Malformation::ShortPayload},
      {"bad-time", Malformation::BadTimeStamp},
      {"no-type", Malformation::MissingTypeField},
      {"header", Malformation::HeaderLine},
      {"bad-crc", Malformation::BadCrc},
  };
  for (const auto& [text, value] : kNames)
    if (text == name) {
      kind = value;
      return true;
    }
  return false;
}

std::string LogFileName(const HourlyLogOptions& options, int index) {
  const CivilTime t = AddSeconds(options.messages.start, int64_t{index} * options.secondsPerFile);
  char name[64];
  std::snprintf(name, sizeof name, "sbas_%03d_%04d%02d%02d_%02d%02d%02d.ems", options.messages.geoPrn, t.year,
                t.month, t.day, t.hour, t.minute, t.second);
  return name;
}

std::vector<std::string> WriteHourlyLogs(const std::filesystem::path& dir, const HourlyLogOptions& options) {
  Validate(options);
  std::filesystem::create_directories(dir);
  const std::string lineEnd = options.crlf ? "\r\n" : "\n";
  const int geo = options.messages.geoPrn;

  std::vector<Injection> injections = options.injections;
  // stable_sort keeps injections at the same position in command-line order. A single iterator
  // then walks them alongside the messages.
  std::stable_sort(injections.begin(), injections.end(), [](const Injection& a, const Injection& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  auto nextInjection = injections.begin();

  MessageStream stream(options.messages);
  std::vector<std::string> names;
  std::string content;
  std::string line;
  for (int file = 0; file < options.fileCount; ++file) {
    content.clear();
    for (int second = 0; second < options.secondsPerFile; ++second) {
      // Only the first message of each file is flagged, so the mask-first rule restarts per file
      // while the time and the schedule continue.
      line = FormatLogLine(geo, stream.Next(second == 0));
      for (;
           nextInjection != injections.end() && nextInjection->file == file && nextInjection->line == second;
           ++nextInjection)
        content += MalformLine(line, nextInjection->kind) + lineEnd;
      content += line;
      content += lineEnd;
    }
    // Injections after the last message are made from it.
    for (; nextInjection != injections.end() && nextInjection->file == file; ++nextInjection)
      content += MalformLine(line, nextInjection->kind) + lineEnd;

    // The list is written only after every log, so it never names a log that was not written.
    names.push_back(LogFileName(options, file));
    WriteFileAtomically(dir / names.back(), content);
  }

  std::string list;
  for (const std::string& name : names) list += name + lineEnd;
  WriteFileAtomically(dir / options.listName, list);
  return names;
}

}  // namespace loggen
