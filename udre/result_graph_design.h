// The design both chart forms share: a "Resulting Graph" form whose chart
// fills its client area, with a clear white back wall, no legend and no 3D.
#pragma once

#include "chart.h"
#include "forms.h"

namespace udre {

// Sets the form's and its chart's design properties; left and top are the
// only ones in which the two forms differ.
void DesignResultGraph(TForm& form, int left, int top, TChart& chart);

}  // namespace udre
