#include "polyline.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>

namespace chartrender {

std::vector<PixelPoint> MapPoints(const std::vector<double>& x, const std::vector<double>& y,
                                  AxisMapping map_x, AxisMapping map_y) {
  const std::size_t n = std::min(x.size(), y.size());
  std::vector<PixelPoint> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
    const PixelPoint p{map_x(x[i]), map_y(y[i])};
    if (std::isfinite(p.x) && std::isfinite(p.y)) out.push_back(p);
  }
  return out;
}

std::vector<PixelPoint> ReduceToPixelColumns(const std::vector<PixelPoint>& points) {
  std::vector<PixelPoint> out;
  ColumnReducer reducer(out);
  for (const PixelPoint& p : points) reducer.Add(p);
  reducer.Finish();
  return out;
}

void ColumnReducer::AddMapped(const double* x, const double* y, std::size_t count, AxisMapping map_x,
                              AxisMapping map_y) {
#if defined(__x86_64__)
  static const bool wide_vectors = __builtin_cpu_supports("avx512f");
  if (wide_vectors) return AddMappedEightAtATime(x, y, count, map_x, map_y);
#endif
  AddMappedOneByOne(x, y, count, map_x, map_y);
}

#if defined(__x86_64__)
namespace {

[[gnu::target("avx512f")]] __m512d Extremes(__m512d a, __m512d b, bool largest) {
  // The forms with a mask of all lanes: the plain ones warn of an
  // uninitialised value inside the compiler's own header.
  constexpr __mmask8 kAll = 0xFF;
  return largest ? _mm512_mask_max_pd(a, kAll, a, b) : _mm512_mask_min_pd(a, kAll, a, b);
}

// The smallest or the largest of the eight lanes, each half of v taken
// against the other in turn.
[[gnu::target("avx512f")]] double ExtremeLane(__m512d v, bool largest) {
  constexpr __mmask8 kAll = 0xFF;
  v = Extremes(v, _mm512_mask_shuffle_f64x2(v, kAll, v, v, 0x4E), largest);
  v = Extremes(v, _mm512_mask_shuffle_f64x2(v, kAll, v, v, 0xB1), largest);
  v = Extremes(v, _mm512_mask_permute_pd(v, kAll, v, 0x55), largest);
  return _mm512_cvtsd_f64(v);
}

// The first lane of v that holds value.
[[gnu::target("avx512f")]] unsigned FirstLaneOf(__m512d v, double value) {
  return static_cast<unsigned>(__builtin_ctz(_mm512_cmp_pd_mask(v, _mm512_set1_pd(value), _CMP_EQ_OQ)));
}

}  // namespace

// Eight points at a time while they lie in the open run's column with a
// finite y: their lowest and highest are found with vector operations, and
// the first of equal ones is kept, as point by point. Any other eight go
// point by point. The positions are computed as AxisMapping does, a product
// and then a sum, so they are the same to the last bit.
[[gnu::target("avx512f")]] void ColumnReducer::AddMappedEightAtATime(const double* x, const double* y,
                                                                     std::size_t count, AxisMapping map_x,
                                                                     AxisMapping map_y) {
  Run run = run_;
  const __m512d x_offset = _mm512_set1_pd(map_x.offset), x_scale = _mm512_set1_pd(map_x.scale);
  const __m512d y_offset = _mm512_set1_pd(map_y.offset), y_scale = _mm512_set1_pd(map_y.scale);
  const __m512d infinity = _mm512_set1_pd(HUGE_VAL);
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m512d px = _mm512_add_pd(x_offset, _mm512_mul_pd(x_scale, _mm512_loadu_pd(x + i)));
    const __m512d py = _mm512_add_pd(y_offset, _mm512_mul_pd(y_scale, _mm512_loadu_pd(y + i)));
    const __m512d column = _mm512_set1_pd(run.column), next_column = _mm512_set1_pd(run.column + 1);
    const __mmask8 in_run = _mm512_cmp_pd_mask(px, column, _CMP_GE_OQ) &
                            _mm512_cmp_pd_mask(px, next_column, _CMP_LT_OQ) &
                            _mm512_cmp_pd_mask(_mm512_abs_pd(py), infinity, _CMP_LT_OQ);
    if (!run.open || in_run != 0xFF) {
      for (std::size_t k = i; k < i + 8; ++k) StepMapped(run, x[k], y[k], map_x, map_y, out_);
      continue;
    }
    alignas(64) double xs[8], ys[8];
    _mm512_store_pd(xs, px);
    _mm512_store_pd(ys, py);
    const double lowest = ExtremeLane(py, false), highest = ExtremeLane(py, true);
    if (lowest < run.lowest.point.y) {
      const unsigned lane = FirstLaneOf(py, lowest);
      run.lowest = {{xs[lane], ys[lane]}, run.count + lane};
    }
    if (highest > run.highest.point.y) {
      const unsigned lane = FirstLaneOf(py, highest);
      run.highest = {{xs[lane], ys[lane]}, run.count + lane};
    }
    run.last = {{xs[7], ys[7]}, run.count + 7};
    run.count += 8;
  }
  for (; i < count; ++i) StepMapped(run, x[i], y[i], map_x, map_y, out_);
  run_ = run;
}
#else
void ColumnReducer::AddMappedEightAtATime(const double* x, const double* y, std::size_t count,
                                          AxisMapping map_x, AxisMapping map_y) {
  AddMappedOneByOne(x, y, count, map_x, map_y);
}
#endif

bool ClipSegment(PixelPoint& a, PixelPoint& b, const PixelRect& rect) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  // Each edge as p * t <= q.
  const std::array<double, 4> p{-dx, dx, -dy, dy};
  const std::array<double, 4> q{a.x - rect.left, rect.right - a.x, a.y - rect.top, rect.bottom - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const PixelPoint start{a.x + t0 * dx, a.y + t0 * dy};
  const PixelPoint end{a.x + t1 * dx, a.y + t1 * dy};
  a = start;
  b = end;
  return true;
}

}  // namespace chartrender
