// The points that one PRN's column gives its fast-correction chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "udre/epoch_tables.h"

namespace udre {

// Where the points of a run of rows go. Each array has room for the run's
// rows: the values past the points written may be overwritten up to there.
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

// For the rows of a run (xs, prc and udreis hold the same rows), in row
// order: a point (x, PRC) for every row with a fast correction and a point
// (x, UDREI) for every row with a UDREI. Lowers MinY to the smallest PRC
// and raises MaxY to the largest PRC or UDREI.
ColumnPointCounts CollectColumnPoints(const double* xs, std::span<const PrcCell> prc,
                                      std::span<const std::int8_t> udreis, const ColumnPointsRoom& room,
                                      double& MinY, double& MaxY);

}  // namespace udre
