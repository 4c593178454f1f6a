// The points that one PRN's column gives its fast-correction chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "rtl/date_time.h"
#include "udre/epoch_tables.h"

namespace udre {

// The rows of a run that give the column a point, as offsets into the run,
// and their times. Each array has room for the run's rows.
struct PickedRows {
  std::uint32_t* offsets;
  rtl::TDateTime* times;
};

// Where the points of a run's picked rows go. Each array has room for a
// point per picked row: the values past the points written may be
// overwritten up to there.
struct ColumnPointsRoom {
  double* prc_x;
  double* prc_y;
  double* udrei_x;
  double* udrei_y;
};

struct ColumnPointCounts {
  std::size_t prc = 0;
  std::size_t udrei = 0;
};

// Picks, in row order, the rows of a run (times, prc and udreis hold the
// same rows) that have a fast correction or a UDREI, and returns how many.
// Most rows of a column have neither: only the picked ones need an x.
std::size_t PickRowsWithPoints(const rtl::TDateTime* times, std::span<const PrcCell> prc,
                               std::span<const std::int8_t> udreis, const PickedRows& picked);

// For the picked rows of a run (xs[k] is the x of the row at offsets[k]), in
// row order: a point (x, PRC) for every row with a fast correction and a
// point (x, UDREI) for every row with a UDREI. Lowers MinY to the smallest
// PRC and raises MaxY to the largest PRC or UDREI.
ColumnPointCounts CollectColumnPoints(const double* xs, const std::uint32_t* offsets, std::size_t count,
                                      std::span<const PrcCell> prc, std::span<const std::int8_t> udreis,
                                      const ColumnPointsRoom& room, double& MinY, double& MaxY);

}  // namespace udre
