// One message-log line through the decoding: the PRN mask read, the message
// type and the decoding into a new table row. The input's first byte chooses
// a mask of 0 to 63 PRNs for the row; the rest is the line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtl/exceptions.h"
#include "udre/brennholm_functions.h"
#include "udre/message_decoding.h"
#include "udre_support.h"

namespace {

bool StartsRow(std::int32_t type) { return (type >= 2 && type <= 6) || type == 24; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);

  fuzz::SetMask(0);
  udre::DecodePrnMask(line);
  fuzz::CheckMask();

  fuzz::SetMask(data[0] % 64);
  udre::Type24Offset = 0;
  udre::RowCount = 0;
  fuzz::ReserveWideTables(1);
  try {
    udre::DecodeMessageLine(line);
  } catch (const rtl::EConvertError&) {
    fuzz::Require(udre::RowCount == 0, "a line that does not convert starts no row");
    return 0;
  }
  // The line converted, so its type field is an integer.
  fuzz::Require(udre::RowCount == (StartsRow(udre::GetMessageType(line)) ? 1 : 0),
                "types 2 to 6 and 24 start one row, others none");
  fuzz::CheckStartedRows();
  fuzz::CheckMonitoredSlots();
  return 0;
}
