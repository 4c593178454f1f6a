#include "series.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace {

template <class Values>
void Permute(Values& values, const std::vector<std::size_t>& order) {
  if (values.empty()) return;
  Values sorted;
  sorted.reserve(values.size());
  for (std::size_t i : order) sorted.push_back(std::move(values[i]));
  values = std::move(sorted);
}

// Whether some x[i] comes before x[i - 1] in the series' x order, in which
// NaN comes after every number: x[i] is a number and not x[i] >= x[i - 1].
// A month's chart tests millions of points: a loop without branches, into
// an integer, which the compiler turns into vector operations. On x86-64 a
// copy is built for each width of vector unit and the processor's own is
// taken.
#if defined(__x86_64__)
[[gnu::target_clones("avx512f", "avx2", "default")]]
#endif
bool SomePointBeforeItsPredecessor(const double* x, std::size_t count) {
  std::int64_t before = 0;
  for (std::size_t i = 1; i < count; ++i) before |= (x[i] == x[i]) & !(x[i] >= x[i - 1]);
  return before != 0;
}

}  // namespace

void TChartSeries::AddXY(double x, double y, const std::string& label, TColor color) {
  if (XValues.Order == loAscending && !x_.empty() && XBefore(x, x_.back())) out_of_order_ = true;
  // The loDescending order is not used by any chart here; it keeps insertion order.
  x_.push_back(x);
  y_.push_back(y);
  // Labels and own colours are kept only once a point has one.
  if (!label.empty() && !has_labels_) {
    labels_.resize(x_.size() - 1);
    has_labels_ = true;
  }
  if (has_labels_) labels_.push_back(label);
  if (color != clDefault && !has_colors_) {
    colors_.resize(x_.size() - 1, clDefault);
    has_colors_ = true;
  }
  if (has_colors_) colors_.push_back(color);
}

TChartSeries::TPointRoom TChartSeries::BeginAddXYsInPlace(std::size_t count) {
  if (has_labels_ || has_colors_) throw std::logic_error("points added in place have no labels or colours");
  size_before_room_ = x_.size();
  double* const x = x_.AppendUnwritten(count);
  return {x, y_.AppendUnwritten(count)};
}

void TChartSeries::EndAddXYsInPlace(std::size_t added) {
  const std::size_t before = size_before_room_;
  if (added > x_.size() - before) throw std::logic_error("more points kept than there was room for");
  x_.Truncate(before + added);
  y_.Truncate(before + added);
  if (XValues.Order == loAscending && !out_of_order_ && added > 0) {
    // From the last point before the new ones on, if there is one.
    const std::size_t from = before == 0 ? 0 : before - 1;
    out_of_order_ = SomePointBeforeItsPredecessor(x_.data() + from, x_.size() - from);
  }
}

void TChartSeries::Reserve(std::size_t points) {
  x_.reserve(points);
  y_.reserve(points);
  if (has_labels_) labels_.reserve(points);
  if (has_colors_) colors_.reserve(points);
}

void TChartSeries::Clear() {
  x_.clear();
  y_.clear();
  labels_.clear();
  colors_.clear();
  has_labels_ = has_colors_ = false;
  out_of_order_ = false;
}

void TChartSeries::EnsureOrder() const {
  if (!out_of_order_) return;
  // Appending after the last point of equal or smaller x is what a stable
  // sort by x does with the points in the order they were added.
  std::vector<std::size_t> order(x_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [this](std::size_t a, std::size_t b) { return XBefore(x_[a], x_[b]); });
  Permute(x_, order);
  Permute(y_, order);
  Permute(labels_, order);
  Permute(colors_, order);
  out_of_order_ = false;
}

void TChartSeries::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("series point index " + std::to_string(index) + " out of range");
  }
}

double TChartSeries::XValue(int index) const {
  CheckIndex(index);
  EnsureOrder();
  return x_[index];
}

double TChartSeries::YValue(int index) const {
  CheckIndex(index);
  EnsureOrder();
  return y_[index];
}

std::string TChartSeries::Label(int index) const {
  CheckIndex(index);
  EnsureOrder();
  return has_labels_ ? labels_[index] : std::string();
}

TColor TChartSeries::PointColor(int index) const {
  CheckIndex(index);
  EnsureOrder();
  return has_colors_ ? colors_[index] : clDefault;
}

const TChartValues& TChartSeries::XList() const {
  EnsureOrder();
  return x_;
}

const TChartValues& TChartSeries::YList() const {
  EnsureOrder();
  return y_;
}
