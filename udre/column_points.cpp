#include "udre/column_points.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace udre {

// Every row is written to the room and only one with a value advances it:
// a branch per row would be mispredicted half the time.
ColumnPointCounts CollectColumnPointsOneByOne(const double* xs, std::span<const PrcCell> prc,
                                              std::span<const std::int8_t> udreis,
                                              const ColumnPointsRoom& room, double& MinY, double& MaxY) {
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

#if defined(__x86_64__)
namespace {

// Eight rows per step. The rows with a value are packed to the front of the
// vector registers, all eight lanes are stored and the room's end moves on
// by the packed ones. (Packing straight into memory, or storing only the
// packed lanes, is several times slower on some processors.)
[[gnu::target("avx2,avx512f")]] ColumnPointCounts CollectEightAtATime(const double* xs,
                                                                      std::span<const PrcCell> prc,
                                                                      std::span<const std::int8_t> udreis,
                                                                      const ColumnPointsRoom& room,
                                                                      double& MinY, double& MaxY) {
  const __m512d metres_per_unit = _mm512_set1_pd(PrcCell::kMetresPerUnit);
  const __m512d no_prc = _mm512_set1_pd(PrcCell::kNone * PrcCell::kMetresPerUnit);
  const __m512d no_udrei = _mm512_set1_pd(NoUdrei);
  __m512d low = _mm512_set1_pd(MinY), high = _mm512_set1_pd(MaxY);
  // In locals: the stores below could alias room's members in the compiler's view.
  double* const prc_x = room.prc_x;
  double* const prc_y = room.prc_y;
  double* const udrei_x = room.udrei_x;
  double* const udrei_y = room.udrei_y;
  std::size_t prc_points = 0, udrei_points = 0;
  std::size_t i = 0;
  for (; i + 8 <= prc.size(); i += 8) {
    const __m512d x = _mm512_loadu_pd(xs + i);

    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prc.data() + i));
    const __m512d p =
        _mm512_mul_pd(_mm512_maskz_cvtepi32_pd(0xFF, _mm256_cvtepi16_epi32(units)), metres_per_unit);
    const __mmask8 has_prc = _mm512_cmp_pd_mask(p, no_prc, _CMP_NEQ_OQ);
    low = _mm512_mask_min_pd(low, has_prc, low, p);
    high = _mm512_mask_max_pd(high, has_prc, high, p);
    _mm512_storeu_pd(prc_x + prc_points, _mm512_maskz_compress_pd(has_prc, x));
    _mm512_storeu_pd(prc_y + prc_points, _mm512_maskz_compress_pd(has_prc, p));
    prc_points += static_cast<unsigned>(__builtin_popcount(has_prc));

    const __m128i cells = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(udreis.data() + i));
    const __m512d u = _mm512_maskz_cvtepi32_pd(0xFF, _mm256_cvtepi8_epi32(cells));
    const __mmask8 has_udrei = _mm512_cmp_pd_mask(u, no_udrei, _CMP_NEQ_OQ);
    high = _mm512_mask_max_pd(high, has_udrei, high, u);
    _mm512_storeu_pd(udrei_x + udrei_points, _mm512_maskz_compress_pd(has_udrei, x));
    _mm512_storeu_pd(udrei_y + udrei_points, _mm512_maskz_compress_pd(has_udrei, u));
    udrei_points += static_cast<unsigned>(__builtin_popcount(has_udrei));
  }
  alignas(64) double lows[8], highs[8];
  _mm512_store_pd(lows, low);
  _mm512_store_pd(highs, high);
  for (int lane = 0; lane < 8; ++lane) {
    MinY = std::min(MinY, lows[lane]);
    MaxY = std::max(MaxY, highs[lane]);
  }
  const ColumnPointsRoom rest{prc_x + prc_points, prc_y + prc_points, udrei_x + udrei_points,
                              udrei_y + udrei_points};
  const ColumnPointCounts tail =
      CollectColumnPointsOneByOne(xs + i, prc.subspan(i), udreis.subspan(i), rest, MinY, MaxY);
  return {prc_points + tail.prc, udrei_points + tail.udrei};
}

bool HasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f");
  return has;
}

}  // namespace
#endif

ColumnPointCounts CollectColumnPoints(const double* xs, std::span<const PrcCell> prc,
                                      std::span<const std::int8_t> udreis, const ColumnPointsRoom& room,
                                      double& MinY, double& MaxY) {
#if defined(__x86_64__)
  if (HasWideVectors()) return CollectEightAtATime(xs, prc, udreis, room, MinY, MaxY);
#endif
  return CollectColumnPointsOneByOne(xs, prc, udreis, room, MinY, MaxY);
}

}  // namespace udre
