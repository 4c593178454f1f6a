// Message-log lines and hourly log files with their list "downloaded.lst".
//
// Line layout, characters counted from 1: 1-3 the GEO PRN, a blank, 5-6 yy, 8-9 month,
// 11-12 day, 14-15 hour, 17-18 minute, 20-21 second (blanks between), the decimal type from
// character 23, one blank, the 64 upper-case hex digits of the message.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "loggen/message_stream.h"

namespace loggen {

std::string FormatLogLine(int geoPrn, const CivilTime& time, int type, std::string_view hex);
std::string FormatLogLine(int geoPrn, const LogMessage& message);

// Malformed lines, each made from a good line.
enum class Malformation {
  EmptyLine,         // ""
  LowerCaseHex,      // the payload in lower case
  ShortPayload,      // the payload cut to its first 32 digits
  BadTimeStamp,      // month 13
  MissingTypeField,  // the payload right after the time stamp, no type field
  HeaderLine,        // a text header without time stamp or type
  BadCrc,            // one CRC bit flipped; the line format stays valid
};

std::string MalformLine(std::string_view goodLine, Malformation kind);
// Names as the command line takes them: empty, lower-hex, short-payload, bad-time, no-type,
// header, bad-crc.
bool ParseMalformation(std::string_view name, Malformation& kind);

// A malformed line inserted into log `file` (from 0) before its message `line` (from 0;
// equal to the message count: after the last). It is made from the message at that
// position (the last one for the end), so it carries that message's time stamp.
struct Injection {
  int file = 0;
  int line = 0;
  Malformation kind = Malformation::EmptyLine;
};

struct HourlyLogOptions {
  GeneratorOptions messages;
  int fileCount = 1;
  int secondsPerFile = 3600;  // messages per log
  bool crlf = false;          // line ends of the logs and the list
  std::vector<Injection> injections;
  std::string listName = "downloaded.lst";
};

// File name of log `index`: "sbas_PPP_YYYYMMDD_hhmmss.ems" after the time of its first message.
std::string LogFileName(const HourlyLogOptions& options, int index);

// Writes the logs into `dir` (created if missing) one after another, continuing the one
// broadcast across files, and the list naming them in order. Each file is written under a
// temporary name and renamed, so none is left half written. Returns the log file names.
// Throws std::runtime_error on a failed write or invalid options.
std::vector<std::string> WriteHourlyLogs(const std::filesystem::path& dir, const HourlyLogOptions& options);

}  // namespace loggen
