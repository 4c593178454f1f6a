#include "series.h"

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace {

template <class T>
void Permute(std::vector<T>& values, const std::vector<std::size_t>& order) {
  if (values.empty()) return;
  std::vector<T> sorted;
  sorted.reserve(values.size());
  for (std::size_t i : order) sorted.push_back(std::move(values[i]));
  values = std::move(sorted);
}

// Marks the whole huge pages of a big reservation for huge pages. A month's
// series reserves tens of megabytes, and on small pages the first touch of
// every 4 KiB costs a page fault, more than filling the page. Only a hint:
// without it the memory works the same.
template <class T>
void AdviseHugePages(const std::vector<T>& values) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t bytes = values.capacity() * sizeof(T);
  if (bytes < 2 * kHugePage) return;
  const auto start = reinterpret_cast<std::uintptr_t>(values.data());
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// Whether some x[i] comes before x[i - 1] in the series' x order, in which
// NaN comes after every number: x[i] is a number and not x[i] >= x[i - 1].
// A month's chart tests millions of points, two at a time where it can.
bool SomePointBeforeItsPredecessor(const double* x, std::size_t count) {
  std::size_t i = 1;
  bool before = false;
#if defined(__SSE2__)
  __m128d found = _mm_setzero_pd();
  for (; i + 1 < count; i += 2) {
    const __m128d a = _mm_loadu_pd(x + i), b = _mm_loadu_pd(x + i - 1);
    found = _mm_or_pd(found, _mm_and_pd(_mm_cmpord_pd(a, a), _mm_cmpnge_pd(a, b)));
  }
  before = _mm_movemask_pd(found) != 0;
#endif
  for (; i < count; ++i) before = before || (x[i] == x[i] && !(x[i] >= x[i - 1]));
  return before;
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

void TChartSeries::AddXYs(const double* x, const double* y, std::size_t count) {
  if (count == 0) return;
  if (has_labels_ || has_colors_) {
    for (std::size_t i = 0; i < count; ++i) AddXY(x[i], y[i], std::string());
    return;
  }
  if (XValues.Order == loAscending && !out_of_order_) {
    if (!x_.empty() && XBefore(x[0], x_.back())) out_of_order_ = true;
    out_of_order_ = out_of_order_ || SomePointBeforeItsPredecessor(x, count);
  }
  x_.insert(x_.end(), x, x + count);
  y_.insert(y_.end(), y, y + count);
}

void TChartSeries::Reserve(std::size_t points) {
  x_.reserve(points);
  y_.reserve(points);
  AdviseHugePages(x_);
  AdviseHugePages(y_);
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

const std::vector<double>& TChartSeries::XList() const {
  EnsureOrder();
  return x_;
}

const std::vector<double>& TChartSeries::YList() const {
  EnsureOrder();
  return y_;
}
