#include "udre/graphics1.h"

namespace udre {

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
  Left = 254;
  Top = 34;
  Width = 883;
  Height = 674;
  Caption = "Resulting Graph";
  Color = clBtnFace;
  Font.Charset = DEFAULT_CHARSET;
  Font.Color = clWindowText;
  Font.Height = -11;
  Font.Name = "MS Sans Serif";
  Font.Style = 0;
  OldCreateOrder = false;
  PixelsPerInch = 96;
  TextHeight = 13;

  // alClient: the chart fills the client area, 875 x 647.
  Chart1->Left = 0;
  Chart1->Top = 0;
  Chart1->Width = 875;
  Chart1->Height = 647;
  Chart1->Align = alClient;
  Chart1->TabOrder = 0;
  Chart1->BackWall.Brush.Color = clWhite;
  Chart1->BackWall.Brush.Style = bsClear;
  Chart1->Title.Text.Clear();
  Chart1->Title.Text.Add("TChart");
  Chart1->Legend.Visible = false;
  Chart1->View3D = false;
  Chart1->View3DWalls = false;

  Series1 = Chart1->AddSeries<TLineSeries>();
  DesignLineSeries(*Series1, clRed);
  Series2 = Chart1->AddSeries<TLineSeries>();
  DesignLineSeries(*Series2, clBlue);
}

void TForm1::Button1Click(void* /*Sender*/) { Close(); }

}  // namespace udre
