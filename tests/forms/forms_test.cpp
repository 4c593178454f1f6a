#include "forms.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart.h"

namespace {

// A form that builds its components in its constructor, as the chart forms do.
class TTestForm : public TForm {
 public:
  TTestForm() {
    Left = 254;
    Top = 34;
    Width = 883;
    Height = 674;
    Caption = "Resulting Graph";
    Chart1 = std::make_unique<TChart>();
    Chart1->Width = ClientWidth();
    Chart1->Height = ClientHeight();
    Chart1->Align = alClient;
    Series1 = Chart1->AddSeries<TLineSeries>();
  }
  std::unique_ptr<TChart> Chart1;
  TLineSeries* Series1;
};

}  // namespace

TEST(Application, FirstFormIsMainClosingItTerminatesDestroyingItLeavesNone) {
  Application->Initialize();
  EXPECT_EQ(Application->MainForm(), nullptr);

  TTestForm* first = nullptr;
  TTestForm* second = nullptr;
  Application->CreateForm(first);
  Application->CreateForm(second);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Application->MainForm(), first);
  EXPECT_FALSE(first->Visible);
  EXPECT_EQ(first->Chart1->Width, 875);
  EXPECT_EQ(first->Chart1->Height, 647);
  EXPECT_EQ(first->Chart1->Series(0), first->Series1);

  second->Close();  // not the main form: only hidden
  EXPECT_FALSE(Application->Terminated());
  delete second;
  EXPECT_EQ(Application->FormCount(), 1);

  first->Close();
  EXPECT_TRUE(Application->Terminated());
  delete first;
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_EQ(Application->FormCount(), 0);

  // The next form created becomes the main form again.
  TTestForm* next = nullptr;
  Application->CreateForm(next);
  EXPECT_EQ(Application->MainForm(), next);
  next->Close();
  delete next;

  Application->Run();  // no main form: returns at once
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Application, TerminateSetsTheFlagAndFormsLeftOverArePlainlyHeld) {
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  Application->Terminate();
  EXPECT_TRUE(Application->Terminated());
  Application->Run();
  // Not destroyed here: the application holds it until the program ends.
  EXPECT_EQ(Application->FormCount(), 1);
}
