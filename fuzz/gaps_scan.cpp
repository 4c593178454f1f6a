// "gaps.txt" through the numeric run-time's fopen, fscanf and fclose, called
// as trellmon calls them, with its own format and size.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "trellmon_constants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InPrivateDirectory in_private_directory;
  fuzz::WriteFile("gaps.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  const mwArray fid = mclCall1(mlxFopen, {GapsFileName, ReadMode});
  fuzz::Require(fid.Get(1) >= 3, "a regular file opens");
  const std::vector<mwArray> read = mclCall(mlxFscanf, 2, {fid, ScanFormat, ScanSize});
  fuzz::Require(mclCall1(mlxFclose, {fid}).Get(1) == 0, "the open file closes");

  // [32, Inf]: 32 rows, one column per record begun, the last one padded.
  const mwArray& table = read[0];
  const double count = read[1].Get(1);
  fuzz::Require(count >= 0 && count <= table.NumberOfElements(), "the count of numbers read fits the table");
  if (count == 0) {
    fuzz::Require(table.Cols() == 0, "no record, no column");
  } else {
    fuzz::Require(table.Rows() == 32, "32 rows");
    fuzz::Require(table.Cols() == (static_cast<int>(count) + 31) / 32, "one column per record begun");
  }
  return 0;
}
