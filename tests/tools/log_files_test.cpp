// Hourly logs and their list: line layout, time stamps, schedule, decoded values,
// determinism and malformed lines.
#include "loggen/log_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "test_support.h"

namespace {

using namespace loggen_test;
using loggen::HourlyLogOptions;
using loggen::Malformation;

// Starts at 23:59:00 on the last day of 2023, so the runs cross a day, month and year boundary.
// For example, three files of 60 s start at 23:59:00, 00:00:00 and 00:01:00.
HourlyLogOptions SmallRun(int files = 2, int seconds = 120) {
  HourlyLogOptions options;
  options.fileCount = files;
  options.secondsPerFile = seconds;
  options.messages.start = {2023, 12, 31, 23, 59, 0};
  options.messages.seed = 7;
  return options;
}

// All log lines in list order.
std::vector<std::string> WrittenLines(const std::filesystem::path& dir) {
  // Reads the list first and then each log it names, so the line order follows the list, not the
  // directory.
  std::vector<std::string> lines;
  for (const std::string& name : SplitLines(ReadFile(dir / "downloaded.lst")))
    for (const std::string& line : SplitLines(ReadFile(dir / name))) lines.push_back(line);
  return lines;
}

TEST(LogFiles, ListNamesEveryLogInOrder) {
  ScratchDir dir;
  const auto names = loggen::WriteHourlyLogs(dir.path(), SmallRun(3, 60));
  EXPECT_EQ(names, (std::vector<std::string>{"sbas_120_20231231_235900.ems", "sbas_120_20240101_000000.ems",
                                             "sbas_120_20240101_000100.ems"}));
  EXPECT_EQ(ReadFile(dir.path() / "downloaded.lst"),
            "sbas_120_20231231_235900.ems\nsbas_120_20240101_000000.ems\n"
            "sbas_120_20240101_000100.ems\n");
  // There is one line per second, so each 60 s file holds exactly 60 lines.
  for (const auto& name : names) EXPECT_EQ(SplitLines(ReadFile(dir.path() / name)).size(), 60u);
}

TEST(LogFiles, LinesFollowTheLayoutOneSecondApart) {
  ScratchDir dir;
  loggen::WriteHourlyLogs(dir.path(), SmallRun());
  const std::regex layout("\\d{3} \\d\\d \\d\\d \\d\\d \\d\\d \\d\\d \\d\\d \\d+ [0-9A-F]{64}");
  const std::vector<std::string> lines = WrittenLines(dir.path());
  // Two files of 120 s give 240 lines.
  ASSERT_EQ(lines.size(), 240u);
  loggen::CivilTime expected = {2023, 12, 31, 23, 59, 0};
  const uint32_t preambles[] = {0x53, 0x9A, 0xC6};
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    ASSERT_TRUE(std::regex_match(line, layout)) << line;
    EXPECT_EQ(line.substr(0, 4), "120 ");
    // Takes the 1-based character position where a two-digit field starts. For example, field(5)
    // reads characters 5 and 6 and must give 2023 % 100 = 23.
    auto field = [&](int firstCharacter) { return std::stoi(line.substr(firstCharacter - 1, 2)); };
    EXPECT_EQ(field(5), expected.year % 100) << line;
    EXPECT_EQ(field(8), expected.month) << line;
    EXPECT_EQ(field(11), expected.day) << line;
    EXPECT_EQ(field(14), expected.hour) << line;
    EXPECT_EQ(field(17), expected.minute) << line;
    EXPECT_EQ(field(20), expected.second) << line;
    // The expected time keeps running across the file boundary, which checks that each new file
    // continues where the last one stopped.
    expected = loggen::AddSeconds(expected, 1);

    const std::string hex = Payload(line);
    // The preamble follows the index over both files, so the three-step cycle must not restart at
    // a new file.
    EXPECT_EQ(HexBits(hex, 0, 8), preambles[i % 3]);
    EXPECT_EQ(HexBits(hex, 8, 6), static_cast<uint32_t>(TypeField(line)));
    EXPECT_EQ(HexBits(hex, 226, 24), BitwiseCrc24q(hex));
  }
}

TEST(LogFiles, ScheduleSendsMaskFirstAndTheBlocksTheMaskNeeds) {
  struct Case {
    std::vector<int> mask;
    std::set<int> fastTypes;
  };
  // Five PRNs fit one block of 13, so only type 2 is sent. 51 PRNs need four blocks (13 + 13 + 13
  // + 12), so types 2 to 5 are all sent.
  const Case cases[] = {{{3, 5, 7, 9, 11}, {2}},
                        {loggen::GeneratorOptions::DefaultMask(), {2, 3, 4}},
                        {[] {
                           std::vector<int> m;
                           for (int p = 1; p <= 51; ++p) m.push_back(p);
                           return m;
                         }(),
                         {2, 3, 4, 5}}};
  for (const Case& c : cases) {
    ScratchDir dir;
    // Two files of 600 s give 1200 s, which the bounds below are written in.
    HourlyLogOptions options = SmallRun(2, 600);
    options.messages.mask = c.mask;
    const auto names = loggen::WriteHourlyLogs(dir.path(), options);
    std::map<int, int> counts;
    for (const auto& name : names) {
      const auto lines = SplitLines(ReadFile(dir.path() / name));
      // Every file, not only the first, must begin with a type-1 mask.
      EXPECT_EQ(TypeField(lines.front()), 1) << name;
      for (const auto& line : lines) ++counts[TypeField(line)];
    }
    std::set<int> fastTypes;
    for (int type = 2; type <= 5; ++type)
      if (counts[type] > 0) fastTypes.insert(type);
    EXPECT_EQ(fastTypes, c.fastTypes);
    // There must be at least one mask per 30 s, so 1200 / 30 = 40.
    EXPECT_GE(counts[1], 1200 / 30);
    EXPECT_GE(counts[6], 20);
    // Each needed block must appear at least 1200 / 6 = 200 times, less the 40 seconds the masks
    // may take, which leaves 160.
    for (int type : c.fastTypes) EXPECT_GE(counts[type], 1200 / 6 - 1200 / 30);

    // The mask read back from the first type-1 line.
    const std::string hex = Payload(SplitLines(ReadFile(dir.path() / names[0]))[0]);
    std::vector<int> decoded;
    // PRN p sits at mask bit 13 + p, so PRN 1 is bit 14 and PRN 210 is bit 223.
    for (int prn = 1; prn <= 210; ++prn)
      if (HexBits(hex, 13 + prn, 1)) decoded.push_back(prn);
    EXPECT_EQ(decoded, c.mask);
  }
}

TEST(LogFiles, SpareSecondsTakeTheGivenTypesInTurn) {
  ScratchDir dir;
  HourlyLogOptions options = SmallRun(1, 36);
  options.messages.mask = {1, 2, 3};
  options.messages.spareTypes = {24, 6, 63};
  // With no periodic or file-opening mask, no type-1 line enters the first twelve seconds. That
  // leaves only type 2 and the spares.
  options.messages.maskEvery = 0;
  options.messages.maskFirstInFile = false;
  std::vector<int> types;
  // The comma operator writes the logs first and then hands the directory to WrittenLines.
  for (const auto& line : WrittenLines((loggen::WriteHourlyLogs(dir.path(), options), dir.path())))
    types.push_back(TypeField(line));
  // Type 2 comes at seconds 0 and 6, and the spares fill the rest as 24, 6, 63 in turn. The
  // rotation is not reset by type 2: after 6 at second 5, the next spare at second 7 is 63.
  const std::vector<int> firstCycles = {2, 24, 6, 63, 24, 6, 2, 63, 24, 6, 63, 24};
  EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 12), firstCycles);
}

// UDREIs and fast corrections of the mask slots, as the analysis would read them.
struct SlotValues {
  // The UDREIs of all slots are pooled in one list, while the corrections are kept per slot so
  // each slot can be followed over time.
  std::vector<int> udreis;
  std::map<int, std::vector<double>> prcsBySlot;
};

// Decodes the same bit positions that messages_test checks. Types 2 to 5 give a 12-bit signed
// correction at 18 + 12i, scaled by 0.125 m, and a UDREI at 174 + 4i. Type 6 gives UDREIs at 22 +
// 4i, and type 24 gives UDREIs at 86 + 4i.
SlotValues ReadSlotValues(const std::vector<std::string>& lines, int prnCount) {
  SlotValues values;
  for (const auto& line : lines) {
    const std::string hex = Payload(line);
    const int type = TypeField(line);
    if (type >= 2 && type <= 5) {
      const int first = 13 * (type - 2);
      // Stops at prnCount so that the unused slots of the last block are not counted. For example,
      // with 33 PRNs, type 4 starts at slot 26 and reads only 7 slots.
      for (int i = 0; i < 13 && first + i < prnCount; ++i) {
        values.udreis.push_back(static_cast<int>(HexBits(hex, 174 + 4 * i, 4)));
        values.prcsBySlot[first + i].push_back(HexSignedBits(hex, 18 + 12 * i, 12) * 0.125);
      }
    } else if (type == 6) {
      for (int i = 0; i < prnCount; ++i)
        values.udreis.push_back(static_cast<int>(HexBits(hex, 22 + 4 * i, 4)));
    } else if (type == 24) {
      // Type 24 covers the first six slots of the last block. With 33 PRNs that is 13 * ((33 - 1)
      // / 13) = 26, so it reads slots 26 to 31.
      const int first = 13 * ((prnCount - 1) / 13);
      for (int i = 0; i < 6 && first + i < prnCount; ++i)
        values.udreis.push_back(static_cast<int>(HexBits(hex, 86 + 4 * i, 4)));
    }
  }
  return values;
}

TEST(LogFiles, UdreisMostlyLowAndCorrectionsWanderSmoothly) {
  ScratchDir dir;
  HourlyLogOptions options = SmallRun(1, 3600);
  options.messages.spareTypes.push_back(24);
  loggen::WriteHourlyLogs(dir.path(), options);
  // Decodes 33 mask slots, and the assertion below expects a correction for each one of them.
  const SlotValues values = ReadSlotValues(WrittenLines(dir.path()), 33);
  // Values 14 and 15 are not counted as low. The no-monitored test below expects every UDREI to be
  // one of these two.
  const auto low = std::count_if(values.udreis.begin(), values.udreis.end(), [](int u) { return u < 14; });
  // More than 80% of the UDREIs must be low, but not all of them, so some high values must appear.
  EXPECT_GT(low, static_cast<long>(values.udreis.size() * 8 / 10));
  EXPECT_LT(low, static_cast<long>(values.udreis.size()));
  ASSERT_EQ(values.prcsBySlot.size(), 33u);
  for (const auto& [slot, prcs] : values.prcsBySlot) {
    // No step between two successive corrections of a slot may exceed 1 m. Over the hour, each
    // slot must still move by more than 0.5 m.
    for (size_t i = 1; i < prcs.size(); ++i) ASSERT_LE(std::abs(prcs[i] - prcs[i - 1]), 1.0) << slot;
    EXPECT_GT(*std::max_element(prcs.begin(), prcs.end()) - *std::min_element(prcs.begin(), prcs.end()), 0.5)
        << "slot " << slot << " never moves";
  }
}

TEST(LogFiles, NoMonitoredPrnModeKeepsEveryUdreiAt14Or15) {
  ScratchDir dir;
  HourlyLogOptions options = SmallRun(2, 1800);
  options.messages.noMonitoredPrn = true;
  options.messages.spareTypes.push_back(24);
  loggen::WriteHourlyLogs(dir.path(), options);
  const SlotValues values = ReadSlotValues(WrittenLines(dir.path()), 33);
  // The run must decode more than 10000 UDREIs, so that the check covers a large sample, not an
  // empty loop.
  ASSERT_GT(values.udreis.size(), 10000u);
  for (int udrei : values.udreis) ASSERT_GE(udrei, 14);
}

TEST(LogFiles, SameSeedSameBytesOtherSeedOtherCorrections) {
  ScratchDir a, b, c;
  HourlyLogOptions options = SmallRun();
  loggen::WriteHourlyLogs(a.path(), options);
  loggen::WriteHourlyLogs(b.path(), options);
  options.messages.seed = 8;
  loggen::WriteHourlyLogs(c.path(), options);
  const auto linesA = WrittenLines(a.path());
  EXPECT_EQ(linesA, WrittenLines(b.path()));
  const auto linesC = WrittenLines(c.path());
  ASSERT_EQ(linesA.size(), linesC.size());
  int differing = 0;
  for (size_t i = 0; i < linesA.size(); ++i) {
    // The first 23 characters hold the 22-character stamp and the first character of the type. A
    // different seed must leave these unchanged.
    EXPECT_EQ(linesA[i].substr(0, 23), linesC[i].substr(0, 23)) << "same time stamps and types";
    differing += linesA[i] != linesC[i];
  }
  // More than half of the lines must differ, which shows that the seed changes the message
  // content, not only a few lines.
  EXPECT_GT(differing, static_cast<int>(linesA.size()) / 2);
}

TEST(LogFiles, CrlfLineEnds) {
  ScratchDir dir;
  HourlyLogOptions options = SmallRun(2, 10);
  options.crlf = true;
  const auto names = loggen::WriteHourlyLogs(dir.path(), options);
  for (const std::string& file : {std::string("downloaded.lst"), names[0], names[1]}) {
    const std::string text = ReadFile(dir.path() / file);
    // SplitLines keeps the CR, so equal LF and CR counts plus a trailing CR on each line mean that
    // every LF is preceded by a CR.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
    for (const auto& line : SplitLines(text)) EXPECT_EQ(line.back(), '\r') << file;
  }
}

TEST(LogFiles, MalformedLinesAreInsertedBeforeTheirMessage) {
  struct Case {
    const char* name;
    std::function<void(const std::string& bad, const std::string& good)> check;
  };
  // Each case checks a bad line against the good line next to it. For short-payload, the bad line
  // is the good one with its last 32 hex digits dropped.
  const Case cases[] = {
      {"empty", [](const std::string& bad, const std::string&) { EXPECT_EQ(bad, ""); }},
      {"lower-hex",
       [](const std::string& bad, const std::string& good) {
         std::string lower = Payload(good);
         std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
         // This makes sure the good payload contains letters, so that a lower-case copy really
         // differs from it.
         EXPECT_NE(lower, Payload(good));
         EXPECT_EQ(bad, good.substr(0, good.size() - 64) + lower);
       }},
      {"short-payload", [](const std::string& bad,
                           const std::string& good) { EXPECT_EQ(bad, good.substr(0, good.size() - 32)); }},
      {"bad-time",
       [](const std::string& bad, const std::string& good) {
         // Characters 8 and 9 hold the month, which becomes "13". Everything else must stay the
         // same as in the good line.
         EXPECT_EQ(bad.substr(7, 2), "13");
         EXPECT_EQ(bad.substr(0, 7) + bad.substr(9), good.substr(0, 7) + good.substr(9));
       }},
      {"no-type",
       [](const std::string& bad, const std::string& good) {
         // The bad line is the 22-character stamp followed directly by the payload. Since it has
         // no blank after character 22, it has no type field.
         EXPECT_EQ(bad, good.substr(0, 22) + Payload(good));
         EXPECT_EQ(bad.find(' ', 22), std::string::npos);
       }},
      {"header",
       [](const std::string& bad, const std::string&) { EXPECT_EQ(bad, "SBAS message log, GEO 120"); }},
      {"bad-crc",
       [](const std::string& bad, const std::string& good) {
         // Only the last two hex digits may change, which covers the final CRC bits and the pad.
         // The changed payload must no longer match its CRC.
         EXPECT_EQ(bad.size(), good.size());
         EXPECT_EQ(bad.substr(0, bad.size() - 2), good.substr(0, good.size() - 2));
         EXPECT_NE(HexBits(Payload(bad), 226, 24), BitwiseCrc24q(Payload(bad)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    HourlyLogOptions options = SmallRun(2, 20);
    // The first injection goes before message 3 of file 1, so lines[3] is the bad line and
    // lines[4] the message it comes before.
    loggen::Injection injection{1, 3, {}};
    ASSERT_TRUE(loggen::ParseMalformation(c.name, injection.kind));
    options.injections = {injection, {1, 20, injection.kind}};
    const auto names = loggen::WriteHourlyLogs(dir.path(), options);
    const auto lines = SplitLines(ReadFile(dir.path() / names[1]));
    // File 1 holds 20 messages and two inserted lines, which makes 22.
    ASSERT_EQ(lines.size(), 22u);
    c.check(lines[3], lines[4]);
    c.check(lines[21], lines[20]);
    // Both injections name file 1, so file 0 must keep exactly its 20 lines.
    EXPECT_EQ(SplitLines(ReadFile(dir.path() / names[0])).size(), 20u);
  }
}

TEST(LogFiles, RefusesOptionsItCannotWrite) {
  ScratchDir dir;
  HourlyLogOptions outside = SmallRun(2, 20);
  // File index 2 is out of range when only files 0 and 1 are written.
  outside.injections = {{2, 0, Malformation::EmptyLine}};
  HourlyLogOptions pastCentury = SmallRun(2, 20);
  // Two files of 20 s from 23:59:50 put the second file's start in 2100.
  pastCentury.messages.start = {2099, 12, 31, 23, 59, 50};
  HourlyLogOptions badIodp = SmallRun(2, 20);
  // IODP is carried in a 2-bit field, so 4 is out of range.
  badIodp.messages.iodp = 4;
  for (const HourlyLogOptions& options : {outside, pastCentury, badIodp})
    EXPECT_THROW(loggen::WriteHourlyLogs(dir.path(), options), std::invalid_argument);
  // Every refusal must come before any file is written, leaving the directory empty.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
