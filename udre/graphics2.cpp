/*
 * Builds QX_UDRE2's chart form. The shared result-graph design is placed at 92, 32, with one red
 * bar series whose marks are hidden.
 */
#include "udre/graphics2.h"

#include "udre/result_graph_design.h"

namespace udre {

// Created and deleted within PlotUdreiDistribution, so it is null between charts.
TForm2* Form2 = nullptr;

TForm2::TForm2() : Chart1(std::make_unique<TChart>()) {
  DesignResultGraph(*this, 92, 32, *Chart1);

  Series1 = Chart1->AddSeries<TBarSeries>();
  Series1->SeriesColor = clRed;
  Series1->Marks.Visible = false;
  Series1->Marks.ArrowLength = 8;
  Series1->XValues = {"X", false, 1, loAscending};
  Series1->YValues = {"Bar", false, 1, loNone};
}

void TForm2::Button1Click(void* /*Sender*/) { Close(); }

}  // namespace udre
