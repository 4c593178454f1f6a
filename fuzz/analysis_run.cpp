// A "downloaded.lst" with its logs through the whole analysis run, with a
// chart step that only checks what it is asked to chart (and no application
// object, whose fonts would keep fontconfig's caches).
//
// The input holds the files one after the other, separated by lines "~~~":
// first "downloaded.lst", then the logs "log1", "log2", ... that it may name.
// Lists that name a path outside the private directory are left alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/conversions.h"
#include "udre/message_decoding.h"
#include "udre_support.h"

namespace {

constexpr std::string_view kSeparator = "\n~~~\n";
constexpr std::size_t kMostFiles = 8;

std::vector<std::string_view> SplitFiles(std::string_view input) {
  std::vector<std::string_view> files;
  while (files.size() + 1 < kMostFiles) {
    const std::size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    files.push_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  files.push_back(input);
  return files;
}

// Absolute paths and ".." would reach beyond the private directory.
bool StaysInside(std::string_view list) {
  if (list.find("..") != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start < list.size()) {
    if (list[start] == '/' || list[start] == '\\') return false;
    const std::size_t end = list.find('\n', start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

int charts_drawn = 0;

void CheckChartRequest(const std::string& title, const std::string& bitmap_path, std::int32_t column) {
  fuzz::Require(column >= 1 && column <= udre::PrnCount, "the chart's slot lies in the mask");
  const std::int32_t prn = udre::PrnList[static_cast<std::size_t>(column - 1)];
  fuzz::Require(udre::IsPrnMonitored(prn), "only monitored PRNs are charted");
  fuzz::Require(title == "Fuzz PRN " + rtl::IntToStr(prn), "the title names the PRN");
  fuzz::Require(bitmap_path == ".\\img\\QX_UDRE_PRN" + rtl::FormatMinDigits(prn, 3) + "_fuzz.bmp",
                "the bitmap is named after the PRN");
  ++charts_drawn;
}

constexpr udre::ChartStep kCheckingStep{nullptr, "Fuzz PRN ", "_fuzz.bmp", &CheckChartRequest};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> files = SplitFiles({reinterpret_cast<const char*>(data), size});
  if (!StaysInside(files[0])) return -1;
  const fuzz::InPrivateDirectory in_private_directory;
  fuzz::ClearCurrentDirectory();
  fuzz::WriteFile("downloaded.lst", files[0]);
  for (std::size_t k = 1; k < files.size(); ++k) fuzz::WriteFile("log" + std::to_string(k), files[k]);

  udre::Type24Offset = 0;  // the one program-wide value the run itself does not reset
  charts_drawn = 0;
  char program[] = "QX_UDRE";
  char* argv[] = {program, nullptr};
  const int exit_code = udre::RunUdreAnalysis(1, argv, kCheckingStep);
  fuzz::Require(exit_code == 0 || exit_code == 1, "exit code 0 or 1");
  if (exit_code == 0) {
    fuzz::CheckMask();
    fuzz::CheckStartedRows();
    std::int32_t monitored = 0;
    for (const bool slot : udre::MonitoredSlots()) monitored += slot;
    fuzz::Require(charts_drawn == monitored, "every monitored PRN is charted once");
  }
  return 0;
}
