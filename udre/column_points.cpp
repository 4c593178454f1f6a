/*
 * Turns one PRN column's run of rows into chart points in two steps. PickRowsWithPoints compacts
 * the offsets and times of the rows that have a PRC or a UDREI, and the caller turns those times
 * into xs. CollectColumnPoints then reads the cells again at those offsets, writes the points and
 * widens the y range.
 */
#include "udre/column_points.h"

namespace udre {

// Every row is written and only one with a value advances the count: a
// branch per row would be mispredicted much of the time.
std::size_t PickRowsWithPoints(const rtl::TDateTime* times, std::span<const PrcCell> prc,
                               std::span<const std::int8_t> udreis, const PickedRows& picked) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < prc.size(); ++i) {
    // The entry is written at count whether the row is kept or not. For example, if row 0 is empty
    // and row 1 has a PRC, both write index 0, and count becomes 1 only after row 1.
    picked.offsets[count] = static_cast<std::uint32_t>(i);
    picked.times[count] = times[i];
    count += prc[i].HasValue() | (udreis[i] != NoUdrei);
  }
  return count;
}

ColumnPointCounts CollectColumnPoints(const double* xs, const std::uint32_t* offsets, std::size_t count,
                                      std::span<const PrcCell> prc, std::span<const std::int8_t> udreis,
                                      const ColumnPointsRoom& room, double& MinY, double& MaxY) {
  double low = MinY, high = MaxY;
  std::size_t prc_points = 0, udrei_points = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double x = xs[k];
    const std::uint32_t row = offsets[k];
    const bool has_prc = prc[row].HasValue();
    // For a cell without a value this reads kNone * 0.125 = -4096; has_prc keeps that value out of
    // the range, and the next point overwrites its slot.
    const double p = prc[row].UncheckedMetres();
    low = has_prc && p < low ? p : low;
    high = has_prc && p > high ? p : high;
    // The point is always written at the current count and kept only when the count advances, so
    // no branch on the value is needed.
    room.prc_x[prc_points] = x;
    room.prc_y[prc_points] = p;
    prc_points += has_prc;

    const std::int32_t udrei = udreis[row];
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
