// One figure of the graphics run-time: its axes with the line series, the
// legend, the grid, the axis labels and the title, turned into the shared
// chart model for drawing on screen and for printing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "array_values.h"
#include "chart_model.h"
#include "line_style.h"

namespace graphics {

class Figure {
 public:
  explicit Figure(int number) : number_(number) {}

  int number() const { return number_; }
  std::string WindowTitle() const { return "Figure " + std::to_string(number_); }

  // With hold on, a plot adds its series; with hold off (fresh axes) it
  // replaces the series and the legend.
  void SetHold(bool on) { hold_ = on; }
  bool hold() const { return hold_; }

  // One line series through the points in their order. Raises GraphicsError
  // when x and y differ in length.
  void Plot(std::vector<double> x, std::vector<double> y, const LineSpec& spec);
  // The same for points held by numeric arrays: the figure keeps a share of
  // their elements instead of a copy, as a gap table's series are columns of
  // one matrix of a million rows.
  void PlotShared(ArrayValues x, ArrayValues y, const LineSpec& spec);

  // Label k names series k; labels beyond the series are ignored; no labels
  // remove the legend.
  void SetLegend(std::vector<std::string> labels);

  void ToggleGrid();
  void SetGrid(bool on);
  void SetTitle(std::string text);
  void SetXLabel(std::string text);
  void SetYLabel(std::string text);

  const std::vector<chartrender::LineSeries>& series() const { return series_; }
  const std::vector<std::string>& legend() const { return legend_; }
  bool grid() const { return grid_; }
  const std::string& title() const { return title_; }
  const std::string& xlabel() const { return xlabel_; }
  const std::string& ylabel() const { return ylabel_; }

  // What the renderer draws; its line series refer to the figure's points,
  // so it is valid only while the figure is unchanged.
  chartrender::Chart ToChart() const;

  // Called after every change (the figure's window redraws).
  void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 private:
  // Styles the series and adds it, or with hold off makes it the only one.
  void AddSeries(chartrender::LineSeries s, const LineSpec& spec);

  void Changed() const {
    if (changed_) changed_();
  }

  int number_;
  bool hold_ = false;
  bool grid_ = false;
  std::vector<chartrender::LineSeries> series_;
  std::vector<ArrayValues> held_;  // the elements that series refer to
  std::vector<std::string> legend_;
  std::string title_, xlabel_, ylabel_;
  std::size_t next_default_color_ = 0;
  std::function<void()> changed_;
};

}  // namespace graphics
