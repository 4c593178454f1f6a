// Unit Graphics1: the hidden chart form of QX_UDRE. Chart1 holds the red
// line of a PRN's fast corrections (Series1) and the blue line of its
// UDREIs (Series2).
#pragma once

#include <memory>

#include "chart.h"
#include "forms.h"

namespace udre {

class TForm1 : public TForm {
 public:
  // Builds the form and its chart as the form's design lays them out.
  TForm1();

  std::unique_ptr<TChart> Chart1;
  TLineSeries* Series1;  // PRC in metres; owned by Chart1
  TLineSeries* Series2;  // UDREI; owned by Chart1

  // Closes the form. Nothing on the form refers to it, so it never runs.
  void Button1Click(void* Sender);
};

// The form of the chart being drawn; only valid while PlotFastCorrections runs.
extern TForm1* Form1;

}  // namespace udre
