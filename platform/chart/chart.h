// The chart component of the forms: title, two axes, back wall, legend and a
// list of series, drawn off screen by the chart renderer and saved as a bitmap.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart_model.h"
#include "colors.h"
#include "image.h"
#include "series.h"

// Raised when an axis refuses a range end.
class EChartAxisError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text lines of a title.
class TStrings {
 public:
  void Clear() { Lines.clear(); }
  void Add(const std::string& line) { Lines.push_back(line); }
  int Count() const { return static_cast<int>(Lines.size()); }
  const std::string& operator[](int index) const { return Lines.at(static_cast<std::size_t>(index)); }
  std::vector<std::string> Lines;
};

struct TChartFont {
  double Size = 8;  // points
};

struct TChartTitle {
  TStrings Text;
  TChartFont Font{10};
  bool Visible = true;
};

struct TChartAxisTitle {
  std::string Caption;
  TChartFont Font{8};
};

struct TChartGrid {
  bool Visible = true;
};

class TChartAxis {
 public:
  TChartAxisTitle Title;
  TChartFont LabelsFont{8};
  TChartGrid Grid;
  // Automatic ends follow the data with round limits; a fixed end is drawn exactly.
  bool AutomaticMinimum = true;
  bool AutomaticMaximum = true;

  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  // An axis refuses a minimum above its current maximum and a maximum below
  // its current minimum (EChartAxisError); both are 0 on a new chart.
  void SetMinimum(double value);
  void SetMaximum(double value);
  // Both ends at once, checked against each other only.
  void SetMinMax(double minimum, double maximum);

 private:
  double minimum_ = 0;
  double maximum_ = 0;
};

enum TBrushStyle { bsSolid, bsClear };

struct TChartBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

// The plot area behind the series. A clear brush leaves it unfilled, so the
// chart's panel colour shows through, as a clear wall does on screen; the
// colour then only matters once the style is made solid.
struct TChartBackWall {
  TChartBrush Brush;
};

struct TChartLegend {
  bool Visible = true;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TChart {
 public:
  TChart() = default;
  TChart(const TChart&) = delete;
  TChart& operator=(const TChart&) = delete;

  // Placement in the form; Width x Height is the client size the chart draws.
  int Left = 0, Top = 0, Width = 400, Height = 250;
  TAlign Align = alNone;
  int TabOrder = 0;

  TColor Color = clBtnFace;  // the panel around the plot area
  TChartTitle Title;
  TChartAxis BottomAxis;
  TChartAxis LeftAxis;
  TChartBackWall BackWall;
  TChartLegend Legend;
  bool View3D = true;  // kept; the chart is always drawn flat
  bool View3DWalls = true;

  // A new series of type S at the end of the series list, owned by the chart.
  template <class S>
  S* AddSeries() {
    auto series = std::make_unique<S>();
    S* raw = series.get();
    series_.push_back(std::move(series));
    return raw;
  }
  // The n-th series, 0-based; std::out_of_range outside 0..SeriesCount()-1.
  TChartSeries* Series(int n) const;
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  void RemoveAllSeries() { series_.clear(); }

  // What the renderer draws for this chart.
  chartrender::Chart BuildChartModel() const;
  // The chart drawn into a new image of Width x Height pixels.
  chartrender::Image Draw() const;
  // Draws the chart at its client size and writes it as a 24-bit Windows
  // bitmap; the file is replaced only when completely written
  // (chartrender::ImageWriteError otherwise).
  void SaveToBitmapFile(const std::string& path) const;

 private:
  std::vector<std::unique_ptr<TChartSeries>> series_;
};
