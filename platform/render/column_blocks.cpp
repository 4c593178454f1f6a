// Compiled once for every vector unit that Highway targets; the processor's
// own copy is picked at the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "column_blocks.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h

#include <hwy/highway.h>

#include "column_blocks.h"

HWY_BEFORE_NAMESPACE();
namespace chartrender {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Each lane keeps its own extremes and the position where it met them first;
// the lanes are compared once, at the end. Positions go in signed lanes as
// wide as the values, -1 for none.
BlocksInColumn TakeBlocksInColumnHere(const double* x, const double* y, std::size_t from, std::size_t count,
                                      double column, double low, double high, AxisMapping map_x,
                                      AxisMapping map_y) {
  const hn::ScalableTag<double> d;
  const hn::RebindToSigned<decltype(d)> di;
  const std::size_t lanes = hn::Lanes(d);
  const auto scale_x = hn::Set(d, map_x.scale), offset_x = hn::Set(d, map_x.offset);
  const auto scale_y = hn::Set(d, map_y.scale), offset_y = hn::Set(d, map_y.offset);
  const auto left = hn::Set(d, column), right = hn::Set(d, column + 1);
  auto lane_low = hn::Set(d, low), lane_high = hn::Set(d, high);
  auto low_at = hn::Set(di, -1), high_at = hn::Set(di, -1);
  auto position = hn::Iota(di, static_cast<std::int64_t>(from));
  const auto step = hn::Set(di, static_cast<std::int64_t>(lanes));

  std::size_t i = from;
  for (; i + lanes <= count; i += lanes) {
    // offset + scale * v, rounded twice as the point-by-point path rounds it.
    const auto px = hn::Add(offset_x, hn::Mul(scale_x, hn::LoadU(d, x + i)));
    const auto py = hn::Add(offset_y, hn::Mul(scale_y, hn::LoadU(d, y + i)));
    // y - y is 0 only for a finite y; the bounds leave out a NaN x.
    const auto inside =
        hn::And(hn::And(hn::Ge(px, left), hn::Lt(px, right)), hn::Eq(hn::Sub(py, py), hn::Zero(d)));
    if (!hn::AllTrue(d, inside)) break;
    const auto lower = hn::Lt(py, lane_low);
    lane_low = hn::IfThenElse(lower, py, lane_low);
    low_at = hn::IfThenElse(hn::RebindMask(di, lower), position, low_at);
    const auto higher = hn::Gt(py, lane_high);
    lane_high = hn::IfThenElse(higher, py, lane_high);
    high_at = hn::IfThenElse(hn::RebindMask(di, higher), position, high_at);
    position = hn::Add(position, step);
  }

  HWY_ALIGN double lows[hn::MaxLanes(d)], highs[hn::MaxLanes(d)];
  HWY_ALIGN std::int64_t lows_at[hn::MaxLanes(di)], highs_at[hn::MaxLanes(di)];
  hn::Store(lane_low, d, lows);
  hn::Store(lane_high, d, highs);
  hn::Store(low_at, di, lows_at);
  hn::Store(high_at, di, highs_at);
  BlocksInColumn taken{i, low, high};
  for (std::size_t k = 0; k < lanes; ++k) {
    const auto at_low = static_cast<std::size_t>(lows_at[k]), at_high = static_cast<std::size_t>(highs_at[k]);
    if (lows_at[k] >= 0 && (lows[k] < taken.low || (lows[k] == taken.low && at_low < taken.low_at))) {
      taken.low = lows[k];
      taken.low_at = at_low;
    }
    if (highs_at[k] >= 0 && (highs[k] > taken.high || (highs[k] == taken.high && at_high < taken.high_at))) {
      taken.high = highs[k];
      taken.high_at = at_high;
    }
  }
  return taken;
}

}  // namespace HWY_NAMESPACE
}  // namespace chartrender
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace chartrender {

HWY_EXPORT(TakeBlocksInColumnHere);

BlocksInColumn TakeBlocksInColumn(const double* x, const double* y, std::size_t from, std::size_t count,
                                  double column, double low, double high, AxisMapping map_x,
                                  AxisMapping map_y) {
  return HWY_DYNAMIC_DISPATCH(TakeBlocksInColumnHere)(x, y, from, count, column, low, high, map_x, map_y);
}

}  // namespace chartrender
#endif
