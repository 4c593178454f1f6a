// The bundled sample data stays in the formats the programs read.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "test_support.h"

namespace {

using namespace loggen_test;
namespace fs = std::filesystem;

// The sample root comes from a build-time definition, so the test reads the copy that is shipped,
// not a generated one.
const fs::path kExamples = SBAS_EXAMPLES_DIR;

TEST(Examples, UdreLogsAreValidMessageLines) {
  // The pattern asks for a three-digit PRN, six two-digit time fields, a decimal type and 64
  // upper-case hex digits, which is 256 message bits.
  const std::regex layout("\\d{3} \\d\\d \\d\\d \\d\\d \\d\\d \\d\\d \\d\\d \\d+ [0-9A-F]{64}");
  const auto entries = SplitLines(ReadFile(kExamples / "udre" / "downloaded.lst"));
  ASSERT_EQ(entries.size(), 4u);
  uintmax_t bytes = 0;
  for (const std::string& entry : entries) {
    ASSERT_TRUE(fs::is_regular_file(kExamples / "udre" / entry)) << entry;
    bytes += fs::file_size(kExamples / "udre" / entry);
    for (const std::string& line : SplitLines(ReadFile(kExamples / "udre" / entry))) {
      ASSERT_TRUE(std::regex_match(line, layout)) << entry << ": " << line;
      const std::string hex = Payload(line);
      // Bits 226 to 249 must hold the CRC of bits 0 to 225. The 6-bit type field at bit 8 must
      // equal the decimal type column.
      EXPECT_EQ(HexBits(hex, 226, 24), BitwiseCrc24q(hex)) << line;
      EXPECT_EQ(HexBits(hex, 8, 6), static_cast<uint32_t>(TypeField(line))) << line;
    }
  }
  // The four sample logs together must stay under 1.5 MB.
  EXPECT_LT(bytes, 1500u * 1000u);
  EXPECT_TRUE(fs::is_regular_file(kExamples / "udre" / "NOTICE.md"));
}

TEST(Examples, GapTableHoldsWholeRecordsAndTheStandInRuns) {
  std::istringstream table(ReadFile(kExamples / "gapplot" / "gaps.txt"));
  std::vector<double> numbers;
  for (double value; table >> value;) numbers.push_back(value);
  // Extraction stops at the first failure, and eof shows that the stop came at the end of the
  // text, not at a word that is not a number.
  EXPECT_TRUE(table.eof());
  ASSERT_FALSE(numbers.empty());
  // The table holds whole records of 32 numbers each, so its count of numbers must be a multiple
  // of 32.
  EXPECT_EQ(numbers.size() % 32, 0u);

  const fs::path standIn = kExamples / "gapplot" / "dremkastor.exe";
  EXPECT_NE(fs::status(standIn).permissions() & fs::perms::owner_exec, fs::perms::none);
  ScratchDir dir;
  // The program runs inside a fresh scratch directory so that the gaps.txt it writes lands there.
  // That file is then compared with the bundled table.
  const std::string command = "cd '" + dir.path().string() + "' && '" + standIn.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(dir.path() / "gaps.txt"), ReadFile(kExamples / "gapplot" / "gaps.txt"));
}

}  // namespace
