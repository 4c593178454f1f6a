#include "udre/analysis_run.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "rtl/console.h"
#include "rtl/conversions.h"
#include "rtl/directories.h"
#include "rtl/exceptions.h"
#include "rtl/text_file.h"
#include "udre/brennholm_functions.h"
#include "udre/epoch_tables.h"
#include "udre/message_decoding.h"

namespace udre {

std::int32_t FileCount = 0;
std::int32_t FilesRead = 0;
bool DataAvailable = true;

namespace {

constexpr const char* kListFileName = "downloaded.lst";

// A list line whose first six characters are "ERROR:" says no data was available.
bool IsNoDataMarker(const std::string& line) { return line.compare(0, 6, "ERROR:") == 0; }

void Diagnose(const std::exception& failure) { std::fprintf(stderr, "QX_UDRE: %s\n", failure.what()); }

// The failure line itself may fail to reach the console; then only standard
// error can tell.
int ReportFailure(const char* line, const ApplicationHooks* application) {
  try {
    rtl::WriteLine(line);
  } catch (const rtl::EInOutError& failure) {
    Diagnose(failure);
  }
  if (application != nullptr) application->Terminate();
  return 1;
}

// First pass: counts the log entries, opens each of them and takes the PRN
// mask from the first type-1 line.
void CountLogsAndFindMask() {
  rtl::TextFile list_file;
  rtl::TextFile data_file;
  std::string list_line;
  std::string data_line;
  bool mask_found = false;
  list_file.Assign(kListFileName);
  list_file.Reset();
  rtl::WriteLine(" ");
  rtl::WriteLine("QX_UDRE: Reading input file(s)...");
  do {
    list_file.ReadLine(list_line);
    if (IsNoDataMarker(list_line)) continue;  // the do-while test still runs
    ++FileCount;
    data_file.Assign(list_line);
    data_file.Reset();
    // The search ends at the first empty line; a read at the end of the log
    // gives one, so it also ends there.
    while (!mask_found) {
      data_file.ReadLine(data_line);
      if (data_line.empty()) break;
      if (GetMessageType(data_line) == 1) {
        mask_found = true;
        DecodePrnMask(data_line);
      }
    }
    data_file.Close();
  } while (!list_file.Eof());
  list_file.Close();
}

// Second pass: decodes every line of every log up to the first no-data marker.
void DecodeLogs() {
  rtl::TextFile list_file;
  rtl::TextFile data_file;
  std::string list_line;
  std::string data_line;
  list_file.Assign(kListFileName);
  list_file.Reset();
  do {
    list_file.ReadLine(list_line);
    if (IsNoDataMarker(list_line)) {
      DataAvailable = false;
      rtl::WriteLine("ERROR: No input data available");
    }
    if (DataAvailable) {
      ++FilesRead;
      rtl::WriteLine("QX_UDRE: Reading file " + rtl::IntToStr(FilesRead) + " / " + rtl::IntToStr(FileCount));
      data_file.Assign(list_line);
      data_file.Reset();
      do {
        data_file.ReadLine(data_line);
        DecodeMessageLine(data_line);
      } while (!data_file.Eof());
      data_file.Close();
    }
  } while (!list_file.Eof());
  list_file.Close();
}

void ChartMonitoredPrns(const ChartStep& chart) {
  if (chart.Prepare != nullptr) chart.Prepare();
  rtl::CreateDir("./img");  // an existing directory is fine; a missing one shows at the first bitmap
  const std::vector<bool> monitored = MonitoredSlots();
  const std::int32_t count = PrnCount;
  for (std::int32_t slot = 1; slot <= count; ++slot) {
    const std::int32_t prn = PrnList[static_cast<std::size_t>(slot - 1)];
    if (!monitored[static_cast<std::size_t>(slot - 1)]) continue;
    const std::string title = std::string(chart.TitlePrefix) + rtl::IntToStr(prn);
    const std::string bitmap =
        ".\\img\\QX_UDRE_PRN" + rtl::FormatMinDigits(prn, 3) + std::string(chart.BitmapSuffix);
    chart.Plot(title, bitmap, slot);
    rtl::WriteLine("QX_UDRE: PRN " + rtl::IntToStr(prn) + " OK");
  }
}

// Whether a started row holds a UDREI below UdreiNotMonitored in the slot.
// The column is scanned in blocks without branches, so that the scan of a
// month of rows vectorises; it stops at the first block that holds one.
bool SlotIsMonitored(std::size_t slot) {
  constexpr std::size_t kBlock = 4096;
  const auto rows = static_cast<std::size_t>(std::max(RowCount, 0));
  for (std::size_t first = 0; first < rows;) {
    const auto run = UdreiTable.ColumnRun(slot, first, rows);
    for (std::size_t at = 0; at < run.size(); at += kBlock) {
      const std::size_t end = std::min(run.size(), at + kBlock);
      std::uint8_t found = 0;
      for (std::size_t i = at; i < end; ++i) found |= static_cast<std::uint8_t>(run[i] < UdreiNotMonitored);
      if (found != 0) return true;
    }
    first += run.size();
  }
  return false;
}

}  // namespace

std::vector<bool> MonitoredSlots() {
  std::vector<bool> monitored(static_cast<std::size_t>(PrnCount));
  for (std::size_t slot = 0; slot < monitored.size(); ++slot) monitored[slot] = SlotIsMonitored(slot);
  return monitored;
}

bool IsPrnMonitored(std::int32_t prn) {
  std::int32_t slot = -1;
  for (std::int32_t i = 0; i < PrnCount; ++i)
    if (PrnList[static_cast<std::size_t>(i)] == prn) slot = i;
  return slot >= 0 && SlotIsMonitored(static_cast<std::size_t>(slot));
}

int RunUdreAnalysis(int argc, char* /*argv*/[], const ChartStep& chart) {
  if (argc > 1) return 0;
  rtl::PrepareConsole();
  try {
    if (chart.Application != nullptr) chart.Application->Initialize();
    RowCount = 0;
    FileCount = 0;
    FilesRead = 0;
    DataAvailable = true;
    PrnCount = 0;
    PrnList.clear();

    CountLogsAndFindMask();
    ReserveEpochTables(static_cast<std::size_t>(FileCount) * RowsPerFile);
    DecodeLogs();
    rtl::WriteLine("QX_UDRE: Processing data...");
    ChartMonitoredPrns(chart);

    if (chart.Application != nullptr) chart.Application->Run();
    rtl::WriteLine("QX_UDRE: Processing finished");
    return 0;
  } catch (const rtl::EInOutError& failure) {
    Diagnose(failure);
    return ReportFailure("ERROR: File not found, processing aborted", chart.Application);
  } catch (const std::exception& failure) {
    // Conversion errors, chart and image failures, exhausted memory.
    Diagnose(failure);
    return ReportFailure("ERROR: Processing aborted", chart.Application);
  }
}

}  // namespace udre
