// Set-up and checks of the epoch tables that the UDRE fuzz targets share.
#pragma once

#include <cmath>
#include <cstdint>

#include "fuzz_support.h"
#include "udre/analysis_run.h"
#include "udre/epoch_tables.h"

namespace fuzz {

// Gives the run a mask of PRNs 1..count, as a type-1 message would.
inline void SetMask(int count) {
  udre::PrnList.clear();
  for (int prn = 1; prn <= count; ++prn) udre::PrnList.push_back(prn);
  udre::PrnCount = count;
}

// The most PRNs a mask can list.
inline constexpr std::int32_t kMostPrns = 210;

// Makes the tables `rows` rows long with a column for every PRN a mask can
// list, unless they are so already. A reservation clears chunks of 65,536
// rows per column, which would cost more than decoding a small input; more
// columns than the mask has change nothing, since a new row sets all its
// cells. Tables that a log made grow are reserved anew, so that growing is
// tried again.
inline void ReserveWideTables(std::size_t rows) {
  if (udre::UdreiTable.Columns() == kMostPrns && udre::EpochTimes.Size() == rows) return;
  const std::int32_t prn_count = udre::PrnCount;
  udre::PrnCount = kMostPrns;
  udre::ReserveEpochTables(rows);
  udre::PrnCount = prn_count;
}

// PRNs 1 to 210, ascending, one per mask entry.
inline void CheckMask() {
  Require(udre::PrnCount == static_cast<std::int32_t>(udre::PrnList.size()), "PrnCount counts PrnList");
  std::int32_t previous = 0;
  for (const std::int32_t prn : udre::PrnList) {
    Require(prn > previous && prn <= kMostPrns, "mask PRNs ascending within 1..210");
    previous = prn;
  }
}

// Every started row holds UDREIs 0..15 or NoUdrei and fast corrections within
// the field's range or NaN, whatever the payload was.
inline void CheckStartedRows() {
  for (std::int32_t row = 0; row < udre::RowCount; ++row) {
    const auto udrei = udre::UdreiTable[static_cast<std::size_t>(row)];
    const auto prc = udre::PrcTable[static_cast<std::size_t>(row)];
    for (std::int32_t slot = 0; slot < udre::PrnCount; ++slot) {
      const std::int32_t u = udrei[static_cast<std::size_t>(slot)];
      Require((u >= 0 && u <= 15) || u == udre::NoUdrei, "UDREI 0..15 or none");
      const double p = prc[static_cast<std::size_t>(slot)];
      Require(std::isnan(p) || (p >= -256.0 && p <= 255.875), "fast correction within -256..255.875 or none");
    }
  }
}

// The one-pass choice of monitored slots agrees with the per-PRN test.
inline void CheckMonitoredSlots() {
  const std::vector<bool> monitored = udre::MonitoredSlots();
  Require(monitored.size() == udre::PrnList.size(), "one flag per mask slot");
  for (std::size_t slot = 0; slot < monitored.size(); ++slot)
    Require(monitored[slot] == udre::IsPrnMonitored(udre::PrnList[slot]), "monitored slots agree");
}

}  // namespace fuzz
