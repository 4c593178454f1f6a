#include "udre/column_points.h"

namespace udre {

// Every row is written to the room and only one with a value advances it:
// a branch per row would be mispredicted half the time.
ColumnPointCounts CollectColumnPoints(const double* xs, std::span<const PrcCell> prc,
                                      std::span<const std::int8_t> udreis, const ColumnPointsRoom& room,
                                      double& MinY, double& MaxY) {
  double low = MinY, high = MaxY;
  std::size_t prc_points = 0, udrei_points = 0;
  for (std::size_t i = 0; i < prc.size(); ++i) {
    const double x = xs[i];
    const bool has_prc = prc[i].HasValue();
    const double p = prc[i].UncheckedMetres();
    low = has_prc && p < low ? p : low;
    high = has_prc && p > high ? p : high;
    room.prc_x[prc_points] = x;
    room.prc_y[prc_points] = p;
    prc_points += has_prc;

    const std::int32_t udrei = udreis[i];
    const bool has_udrei = udrei != NoUdrei;
    const double u = udrei;
    high = has_udrei && u > high ? u : high;  // UDREIs never lower the minimum
    room.udrei_x[udrei_points] = x;
    room.udrei_y[udrei_points] = u;
    udrei_points += has_udrei;
  }
  MinY = low;
  MaxY = high;
  return {prc_points, udrei_points};
}

}  // namespace udre
