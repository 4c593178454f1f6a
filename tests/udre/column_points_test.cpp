#include "udre/column_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace udre {
namespace {

struct Points {
  std::vector<double> prc_x, prc_y, udrei_x, udrei_y;
  double min_y = 999.0, max_y = -999.0;
};

// The chart's rule one row at a time: a point for every PRC that is not
// NaN and every UDREI other than 99; the minimum from the PRCs, the maximum
// from both.
Points ByTheRule(const std::vector<double>& xs, const std::vector<PrcCell>& prc,
                 const std::vector<std::int8_t>& udreis) {
  Points p;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double value = prc[i];
    if (!std::isnan(value)) {
      p.prc_x.push_back(xs[i]);
      p.prc_y.push_back(value);
      p.min_y = std::min(p.min_y, value);
      p.max_y = std::max(p.max_y, value);
    }
    if (udreis[i] != NoUdrei) {
      p.udrei_x.push_back(xs[i]);
      p.udrei_y.push_back(udreis[i]);
      p.max_y = std::max<double>(p.max_y, udreis[i]);
    }
  }
  return p;
}

// Collects the rows in two runs, split at `split`, as the chart's loop does:
// the rows with a point are picked first, and xs stands in for their times
// (the x of a picked row is its picked time).
Points Collected(const std::vector<double>& xs, const std::vector<PrcCell>& prc,
                 const std::vector<std::int8_t>& udreis, std::size_t split) {
  const std::size_t room = xs.size();
  Points p;
  p.prc_x.resize(room);
  p.prc_y.resize(room);
  p.udrei_x.resize(room);
  p.udrei_y.resize(room);
  std::vector<std::uint32_t> offsets(room);
  std::vector<double> picked_xs(room);
  ColumnPointCounts total;
  for (const auto& [first, end] : {std::pair{std::size_t{0}, split}, std::pair{split, xs.size()}}) {
    const auto run_prc = std::span(prc).subspan(first, end - first);
    const auto run_udreis = std::span(udreis).subspan(first, end - first);
    const std::size_t picked =
        PickRowsWithPoints(xs.data() + first, run_prc, run_udreis, {offsets.data(), picked_xs.data()});
    const ColumnPointCounts added =
        CollectColumnPoints(picked_xs.data(), offsets.data(), picked, run_prc, run_udreis,
                            {p.prc_x.data() + total.prc, p.prc_y.data() + total.prc,
                             p.udrei_x.data() + total.udrei, p.udrei_y.data() + total.udrei},
                            p.min_y, p.max_y);
    total.prc += added.prc;
    total.udrei += added.udrei;
  }
  p.prc_x.resize(total.prc);
  p.prc_y.resize(total.prc);
  p.udrei_x.resize(total.udrei);
  p.udrei_y.resize(total.udrei);
  return p;
}

TEST(ColumnPoints, GiveThePointsAndBoundsOfTheRuleRowByRow) {
  // Short and long runs of rows; PRCs at both ends of
  // their range and zero; rows with neither, one or both values at random.
  std::mt19937 random(5);
  std::bernoulli_distribution has(0.45);
  std::uniform_int_distribution<int> units(-2048, 2047), udrei(0, 15);
  const std::vector<double> edge_prcs = {-256.0, 255.875, 0.0, -0.125};
  for (const std::size_t rows : {0, 1, 7, 8, 9, 15, 16, 17, 100, 1000}) {
    std::vector<double> xs(rows);
    std::vector<PrcCell> prc(rows);
    std::vector<std::int8_t> udreis(rows);
    for (std::size_t i = 0; i < rows; ++i) {
      xs[i] = 60.0 + static_cast<double>(i) / 86400.0;
      prc[i] = !has(random) ? NoPrc : i < edge_prcs.size() ? edge_prcs[i] : units(random) * 0.125;
      udreis[i] = static_cast<std::int8_t>(has(random) ? udrei(random) : NoUdrei);
    }
    const Points expected = ByTheRule(xs, prc, udreis);
    for (const std::size_t split : {std::size_t{0}, rows / 3, rows}) {
      SCOPED_TRACE(testing::Message() << rows << " rows split at " << split);
      const Points got = Collected(xs, prc, udreis, split);
      EXPECT_EQ(got.prc_x, expected.prc_x);
      EXPECT_EQ(got.prc_y, expected.prc_y);
      EXPECT_EQ(got.udrei_x, expected.udrei_x);
      EXPECT_EQ(got.udrei_y, expected.udrei_y);
      EXPECT_EQ(got.min_y, expected.min_y);
      EXPECT_EQ(got.max_y, expected.max_y);
    }
  }
}

}  // namespace
}  // namespace udre
