// The points of a plotted series as vectors, wherever the figure keeps them
// (its own copies or shares of the numeric arrays).
#pragma once

#include <vector>

#include "chart_model.h"

inline std::vector<double> Xs(const chartrender::LineSeries& s) {
  const chartrender::PointData p = s.Points();
  return {p.x, p.x + p.count};
}

inline std::vector<double> Ys(const chartrender::LineSeries& s) {
  const chartrender::PointData p = s.Points();
  return {p.y, p.y + p.count};
}
