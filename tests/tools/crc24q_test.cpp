// The CRC of the generator against messages really broadcast and recorded.
#include "loggen/crc24q.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "loggen/messages.h"
#include "test_support.h"

namespace {

using namespace loggen_test;

// Holds one recorded log together with the line count and the number of CRC mismatches the test
// expects from it.
struct RecordedLog {
  const char* file;
  int lines;
  int crcFailures;  // lines whose first byte is no preamble
};

// Lets gtest print only the file name when it shows the parameter of a failing instance.
void PrintTo(const RecordedLog& log, std::ostream* out) { *out << log.file; }

class RecordedLogCrc : public ::testing::TestWithParam<RecordedLog> {};

TEST_P(RecordedLogCrc, MatchesTheRecordedCrc) {
  const std::filesystem::path path = std::filesystem::path(SBAS_SHARED_DATA_DIR) / GetParam().file;
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "recorded log not found: " << path;

  int lines = 0, failures = 0;
  for (std::string line : SplitLines(ReadFile(path))) {
    // Recorded lines may end in CRLF, and SplitLines keeps the CR, so it is dropped here before
    // the payload is read.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string hex = Payload(line);
    const auto bits = loggen::MessageBits::FromHex(hex);
    ASSERT_TRUE(bits) << line;
    ++lines;
    const uint32_t crc = loggen::Crc24q(*bits);
    // The library's CRC must match the independent bit-by-bit CRC on every recorded message,
    // whatever the stored CRC holds.
    EXPECT_EQ(crc, BitwiseCrc24q(hex)) << line;
    // A line may disagree with its stored CRC only when its first byte is none of the three
    // preambles. Such lines are counted and must total crcFailures.
    if (crc != loggen::StoredCrc(*bits)) {
      ++failures;
      const uint32_t first = bits->Get(0, 8);
      EXPECT_TRUE(first != 0x53 && first != 0x9A && first != 0xC6) << line;
    }
  }
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_EQ(failures, GetParam().crcFailures);
}

// Each entry gives a file under the shared data directory with its expected line and failure
// counts. Missing files are skipped, not failed.
INSTANTIATE_TEST_SUITE_P(SharedData, RecordedLogCrc,
                         ::testing::Values(RecordedLog{"prn124-20110329-1500.ems", 900, 0},
                                           RecordedLog{"308c_sbas_PRN122.ems", 3600, 0},
                                           RecordedLog{"308c_sbas_PRN128.ems", 3251, 2},
                                           RecordedLog{"308c_sbas_PRN130.ems", 3600, 0},
                                           RecordedLog{"308c_sbas_PRN134.ems", 3591, 1},
                                           RecordedLog{"308c_sbas_PRN137.ems", 3600, 0},
                                           RecordedLog{"308c_sbas_PRN143.ems", 3600, 0},
                                           RecordedLog{"308c_sbas_PRN144.ems", 3586, 0}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores. For
                           // example, "prn124-20110329-1500.ems" becomes
                           // "prn124_20110329_1500_ems".
                           std::string name = info.param.file;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A null message recorded by GEO 130 (308c_sbas_PRN130.ems, 02:00:02), rebuilt bit for bit.
TEST(Crc24q, RebuildsARecordedNullMessage) {
  // A type-63 filler with no noise is sealed with sequence 1, which selects the second preamble of
  // the cycle. The result must reproduce the recorded hex text exactly, CRC included.
  loggen::MessageBits bits = loggen::EncodeFiller(63, {});
  loggen::SealMessage(bits, 1);
  EXPECT_EQ(bits.ToHex(), "9AFC00000000000000000000000000000000000000000000000000001C877740");
}

}  // namespace
