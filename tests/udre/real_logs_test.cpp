// Every recorded log must decode without a failure. The logs are read in
// place: some of them may not be bundled with the project.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "rtl/text_file.h"
#include "udre/brennholm_functions.h"
#include "udre/epoch_tables.h"
#include "udre/message_decoding.h"

namespace {

using namespace udre;

std::vector<std::filesystem::path> RecordedLogs() {
  std::vector<std::filesystem::path> logs;
  // The error_code overload makes a missing directory yield an empty list, so the test skips
  // instead of throwing.
  const std::filesystem::path dir = SBAS_SHARED_DATA_DIR;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    if (entry.path().extension() == ".ems") logs.push_back(entry.path());
  // Sorted so the logs are decoded in the same order on every run.
  std::sort(logs.begin(), logs.end());
  return logs;
}

struct Decoded {
  std::vector<std::int32_t> mask;
  std::int32_t rows = 0;
  // Counted from the line types alone, independently of the decoder, to check RowCount against.
  std::int32_t expected_rows = 0;
};

// Both passes of the run over one log.
Decoded DecodeLog(const std::filesystem::path& path) {
  rtl::TextFile file;
  std::string line;
  PrnList.clear();
  PrnCount = 0;
  file.Assign(path.string());
  file.Reset();
  // First pass: the mask comes from the first type-1 line. An empty line ends the search, leaving
  // the mask empty.
  for (;;) {
    file.ReadLine(line);
    if (line.empty()) break;
    if (GetMessageType(line) == 1) {
      DecodePrnMask(line);
      break;
    }
  }
  file.Close();

  RowCount = 0;
  ReserveEpochTables(3000);
  Decoded decoded;
  file.Reset();
  // A do-while loop, so the line read just before Eof is decoded too.
  do {
    file.ReadLine(line);
    DecodeMessageLine(line);
    const int type = GetMessageType(line);
    if ((type >= 2 && type <= 6) || type == 24) ++decoded.expected_rows;
  } while (!file.Eof());
  file.Close();
  decoded.mask = PrnList;
  decoded.rows = RowCount;
  return decoded;
}

TEST(RecordedLogs, EveryLogDecodesWithoutFailure) {
  const auto logs = RecordedLogs();
  if (logs.empty()) GTEST_SKIP() << "no recorded logs in " << SBAS_SHARED_DATA_DIR;
  for (const auto& log : logs) {
    SCOPED_TRACE(log.string());
    Decoded decoded;
    ASSERT_NO_THROW(decoded = DecodeLog(log));
    EXPECT_GE(decoded.mask.size(), 32u);
    EXPECT_EQ(decoded.rows, decoded.expected_rows);
    EXPECT_GT(decoded.rows, 0);
    // Every cell in a started row must hold a 4-bit UDREI or NoUdrei.
    for (std::int32_t r = 0; r < RowCount; ++r)
      for (std::int32_t s = 0; s < PrnCount; ++s) {
        const auto udrei = UdreiTable[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
        ASSERT_TRUE((udrei >= 0 && udrei <= 15) || udrei == NoUdrei);
      }
  }
}

TEST(RecordedLogs, MaskAndMixedCorrectionsOfPrn124) {
  const std::filesystem::path log = std::filesystem::path(SBAS_SHARED_DATA_DIR) / "prn124-20110329-1500.ems";
  if (!std::filesystem::exists(log)) GTEST_SKIP() << log << " not present";
  const Decoded decoded = DecodeLog(log);  // CR LF line ends
  std::vector<std::int32_t> mask;
  for (int p = 2; p <= 24; ++p) mask.push_back(p);
  for (int p = 26; p <= 32; ++p) mask.push_back(p);
  mask.push_back(120);
  mask.push_back(124);
  EXPECT_EQ(decoded.mask, mask);
  // The expected total is 675 rows.
  EXPECT_EQ(decoded.rows, 226 + 225 + 224);
  EXPECT_EQ(Type24Offset, 26);  // its type-24 messages carry slots 26 to 31
}

}  // namespace
