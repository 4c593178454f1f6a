// Unit Graphics2: the hidden chart form of QX_UDRE2. Chart1 holds the red
// bars of how often each UDREI occurs for a PRN (Series1).
#pragma once

#include <memory>

#include "chart.h"
#include "forms.h"

namespace udre {

class TForm2 : public TForm {
 public:
  // Builds the form and its chart as the form's design lays them out.
  TForm2();

  std::unique_ptr<TChart> Chart1;
  TBarSeries* Series1;  // samples per UDREI value; owned by Chart1

  // Closes the form. Nothing on the form refers to it, so it never runs.
  void Button1Click(void* Sender);
};

// The form of the chart being drawn; only valid while PlotUdreiDistribution runs.
extern TForm2* Form2;

}  // namespace udre
