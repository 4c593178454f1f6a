// Chart series: the points of one line or one set of bars and their settings.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "colors.h"
#include "memory/value_buffer.h"

enum TChartListOrder { loNone, loAscending, loDescending };

// The x or y values of a series' points. A chart of a month of logs holds
// millions of points per series, and every chart of a run about as many as
// the one before: their values live in reusable blocks.
using TChartValues = memory::ValueBuffer<double>;

struct TChartValueList {
  std::string Name;
  bool DateTime = false;  // kept; labels are always drawn as numbers
  double Multiplier = 1;  // values are drawn multiplied by it
  TChartListOrder Order = loNone;
};

struct TSeriesMarks {
  bool Visible = false;  // kept; point marks are not drawn
  int ArrowLength = 8;
};

class TChartSeries {
 public:
  virtual ~TChartSeries() = default;
  TChartSeries(const TChartSeries&) = delete;
  TChartSeries& operator=(const TChartSeries&) = delete;

  TColor SeriesColor = clDefault;  // clDefault: the chart picks one by position
  std::string Title;               // the legend text; empty gives "Series" + position
  TSeriesMarks Marks;
  TChartValueList XValues{"X", false, 1, loAscending};
  TChartValueList YValues{"Y", false, 1, loNone};

  // Adds a point. With XValues.Order loAscending the points stay ordered by
  // x: a point whose x is not smaller than the last point's is appended, any
  // other goes directly after the last point whose x is not greater than its
  // own, so points of equal x keep the order in which they were added. (A NaN
  // x counts as greater than every number.) label and color are kept per
  // point; clDefault means the series colour.
  void AddXY(double x, double y, const std::string& label, TColor color = clDefault);
  // The same without a label and in the series colour: a chart of a month of
  // logs adds millions of points, so this one is an append in place.
  void AddXY(double x, double y) {
    if (has_labels_ || has_colors_) return AddXY(x, y, std::string());
    if (XValues.Order == loAscending && !x_.empty() && XBefore(x, x_.back())) out_of_order_ = true;
    x_.push_back(x);
    y_.push_back(y);
  }

  // Adding points in place, for a chart that fills its series from table
  // rows in long runs: BeginAddXYsInPlace(count) gives room for count points
  // after the last one, x and y values left unwritten, for the caller to
  // write; EndAddXYsInPlace(added) then keeps the first `added` of them as
  // AddXY would have added them one by one, and drops the rest. Nothing else
  // may use the series in between. Not for a series with labels or own colours.
  struct TPointRoom {
    double* x;
    double* y;
  };
  TPointRoom BeginAddXYsInPlace(std::size_t count);
  void EndAddXYsInPlace(std::size_t added);

  // Makes room for `points` points in all, so adding a long series does not
  // copy it again and again as it grows.
  void Reserve(std::size_t points);

  void Clear();
  int Count() const { return static_cast<int>(x_.size()); }
  // Points in series order, 0-based; raise std::out_of_range outside 0..Count()-1.
  double XValue(int index) const;
  double YValue(int index) const;
  std::string Label(int index) const;
  TColor PointColor(int index) const;

  // All x or y values in series order (unscaled).
  const TChartValues& XList() const;
  const TChartValues& YList() const;

 protected:
  TChartSeries() = default;

 private:
  // x order with NaN after every number, a strict weak order for the sort.
  static bool XBefore(double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
  }
  void CheckIndex(int index) const;
  // Restores the order that insertion would have given, with one stable sort
  // instead of an insertion per point.
  void EnsureOrder() const;

  mutable TChartValues x_, y_;
  mutable std::vector<std::string> labels_;  // kept only once a point has a label
  mutable std::vector<TColor> colors_;       // kept only once a point has its own colour
  bool has_labels_ = false;
  bool has_colors_ = false;
  mutable bool out_of_order_ = false;
  std::size_t size_before_room_ = 0;
};

enum TSeriesPointerStyle {
  psRectangle,
  psCircle,
  psTriangle,
  psDownTriangle,
  psCross,
  psDiagCross,
  psStar,
  psDiamond
};

struct TSeriesPointer {
  bool Visible = false;
  TSeriesPointerStyle Style = psRectangle;
  bool InflateMargins = true;  // automatic axis ends leave room for the markers
  int HorizSize = 4;           // half width and half height in pixels
  int VertSize = 4;
};

struct TChartPen {
  int Width = 1;
};

class TLineSeries : public TChartSeries {
 public:
  TSeriesPointer Pointer;
  TChartPen LinePen;
};

class TBarSeries : public TChartSeries {
 public:
  TBarSeries() { YValues.Name = "Bar"; }
};
