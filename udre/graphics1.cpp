/*
 * Builds QX_UDRE's chart form. The shared result-graph design is placed at 254, 34, then two line
 * series are added, red then blue. Both have pointers and marks hidden.
 */
#include "udre/graphics1.h"

#include "udre/result_graph_design.h"

namespace udre {

// Set by Application->CreateForm in PlotFastCorrections, and deleted and reset to null there once
// the bitmap is saved.
TForm1* Form1 = nullptr;

namespace {

void DesignLineSeries(TLineSeries& series, TColor color) {
  series.SeriesColor = color;
  series.Pointer.Visible = false;
  series.Pointer.Style = psRectangle;
  series.Pointer.InflateMargins = true;
  series.Marks.Visible = false;
  series.Marks.ArrowLength = 8;
  series.XValues = {"X", false, 1, loAscending};
  series.YValues = {"Y", false, 1, loNone};
}

}  // namespace

TForm1::TForm1() : Chart1(std::make_unique<TChart>()) {
  DesignResultGraph(*this, 254, 34, *Chart1);

  // The order of adding matters: PlotFastCorrections takes Series(0) as the PRC line and Series(1)
  // as the UDREI line.
  Series1 = Chart1->AddSeries<TLineSeries>();
  DesignLineSeries(*Series1, clRed);
  Series2 = Chart1->AddSeries<TLineSeries>();
  DesignLineSeries(*Series2, clBlue);
}

void TForm1::Button1Click(void* /*Sender*/) { Close(); }

}  // namespace udre
