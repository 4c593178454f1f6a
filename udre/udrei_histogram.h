// How often each UDREI value occurs per mask slot.
#pragma once

#include "udre/epoch_tables.h"

namespace udre {

// 16 rows (UDREI 0..15) of PrnCount columns: UdreiHistogram[u][j] is the
// number of started rows whose UdreiTable[r][j] equals u. Rows holding
// NoUdrei for a slot are counted nowhere.
using TUdreiHistogram = memory::RowTable<std::int32_t>;
extern TUdreiHistogram UdreiHistogram;

// Replaces the whole histogram from the started rows.
void BuildUdreiHistogram();

}  // namespace udre
