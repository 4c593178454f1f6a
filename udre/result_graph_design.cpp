/*
 * Gives both chart forms one design. The form is 883 x 674 and captioned "Resulting Graph". Its
 * chart fills the client area, with a clear white back wall, no legend and no 3D. The chart's
 * title is a placeholder that each plotting function clears and replaces.
 */
#include "udre/result_graph_design.h"

namespace udre {

void DesignResultGraph(TForm& form, int left, int top, TChart& chart) {
  form.Left = left;
  form.Top = top;
  form.Width = 883;
  form.Height = 674;
  form.Caption = "Resulting Graph";
  form.Color = clBtnFace;
  form.Font.Charset = DEFAULT_CHARSET;
  form.Font.Color = clWindowText;
  form.Font.Height = -11;
  form.Font.Name = "MS Sans Serif";
  form.Font.Style = 0;
  form.OldCreateOrder = false;
  // PixelsPerInch and TextHeight match the 96-dpi, 8-point MS Sans Serif font set above.
  form.PixelsPerInch = 96;
  form.TextHeight = 13;

  // alClient: the chart fills the client area, 875 x 647.
  chart.Left = 0;
  chart.Top = 0;
  chart.Width = 875;
  chart.Height = 647;
  chart.Align = alClient;
  chart.TabOrder = 0;
  chart.BackWall.Brush.Color = clWhite;
  chart.BackWall.Brush.Style = bsClear;
  // The placeholder "TChart" only shows until PlotFastCorrections or PlotUdreiDistribution puts in
  // the PRN title.
  chart.Title.Text.Clear();
  chart.Title.Text.Add("TChart");
  chart.Legend.Visible = false;
  chart.View3D = false;
  chart.View3DWalls = false;
}

}  // namespace udre
