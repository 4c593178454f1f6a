// A whole message log through the decoding, as the analysis run reads it:
// the mask from the first type-1 line before the first empty line, then
// every line decoded up to the first that does not convert.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/exceptions.h"
#include "rtl/text_file.h"
#include "udre/brennholm_functions.h"
#include "udre/message_decoding.h"
#include "udre_support.h"

namespace {

constexpr const char* kLogName = "fuzz.ems";

// False when a line before the mask does not convert (the run aborts there).
bool FindMask(rtl::TextFile& log) {
  std::string line;
  log.Reset();
  try {
    do {
      log.ReadLine(line);
      if (line.empty()) break;
      if (udre::GetMessageType(line) == 1) {
        udre::DecodePrnMask(line);
        break;
      }
    } while (!log.Eof());
  } catch (const rtl::EConvertError&) {
    return false;
  }
  return true;
}

void DecodeLog(rtl::TextFile& log) {
  std::string line;
  log.Reset();
  try {
    do {
      log.ReadLine(line);
      udre::DecodeMessageLine(line);
    } while (!log.Eof());
  } catch (const rtl::EConvertError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InPrivateDirectory in_private_directory;
  fuzz::WriteFile(kLogName, std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::SetMask(0);
  udre::Type24Offset = 0;
  udre::RowCount = 0;

  rtl::TextFile log;
  log.Assign(kLogName);
  if (!FindMask(log)) return 0;
  fuzz::CheckMask();
  fuzz::ReserveWideTables(16);  // few rows, so that longer logs make the tables grow
  DecodeLog(log);
  log.Close();
  fuzz::CheckStartedRows();
  fuzz::CheckMonitoredSlots();
  return 0;
}
