#include "udre/graphics2.h"

namespace udre {

TForm2* Form2 = nullptr;

TForm2::TForm2() : Chart1(std::make_unique<TChart>()) {
  Left = 92;
  Top = 32;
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

  Series1 = Chart1->AddSeries<TBarSeries>();
  Series1->SeriesColor = clRed;
  Series1->Marks.Visible = false;
  Series1->Marks.ArrowLength = 8;
  Series1->XValues = {"X", false, 1, loAscending};
  Series1->YValues = {"Bar", false, 1, loNone};
}

void TForm2::Button1Click(void* /*Sender*/) { Close(); }

}  // namespace udre
