// The body of trellmon: reads the gap table that "dremkastor.exe" leaves,
// plots the gaps of every message type against the day of year, labels the
// chart and prints it to a JPEG file. The chart window is left open.
#include <utility>
#include <vector>

#include "graphics_functions.h"
#include "trellmon_calls.h"
#include "trellmon_constants.h"
#include "trellmon_frame.h"

namespace {

mwArray Colon() { return mclCall1(mlxColon, {}); }

}  // namespace

void TrellmonBody() {
  // Installed for the whole body; the previous table comes back when the
  // body ends, also through an error, after the variables below are gone.
  mwLocalFunctionTable localFunctions(&TrellmonLocalFunctions);
  mwArray ans, fid, A, count, size_file, linemat, legendMSG, doys_traced, doys, i, x, y, figfile;

  // ---- Gap table input ----------------------------------------------------

  // The command's status is not looked at: whatever "gaps.txt" is there is read.
  AssignAns(ans, mclCall1(mlxDos, {CommandText}), false);
  fid = mclCall1(mlxFopen, {GapsFileName, ReadMode});
  {
    std::vector<mwArray> read = mclCall(mlxFscanf, 2, {mclVa(fid, "fid"), ScanFormat, ScanSize});
    A = read[0];
    count = read[1];
  }
  AssignAns(ans, mclCall1(mlxFclose, {mclVa(fid, "fid")}), false);
  // One record per row. The table as read is moved into the call, so that
  // the transpose can give back its memory as it goes.
  mclVa(A, "A");
  A = mclCall1(mlxCtranspose, {std::move(A)});
  size_file = mlfScalar(mclLengthInt(mclArrayRef2(mclVa(A, "A"), Colon(), ScalarOne)));

  // ---- Chart figure and traced days ---------------------------------------

  AssignAns(ans, CallFigure(mwVarargin()), false);
  mlfHold(&HoldArgument);
  linemat = LineSpecMatrix;
  legendMSG = EmptyMatrix;
  doys_traced = EmptyMatrix;
  doys = mclCall1(mlxInt16, {mclArrayRef2(mclVa(A, "A"), Colon(), ScalarTwo)});
  count = ScalarOne;
  mclIntArrayAssign1(doys_traced, mclIntArrayRef1(mclVa(doys, "doys"), 1), 1);
  {
    // The first day, then every day above the last one traced.
    const int first = mclForIntStart(2);
    const int last = mclForIntEnd(mclVa(size_file, "size_file"));
    if (first > last) {
      i = EmptyMatrix;
    } else {
      int record = first;
      for (;; ++record) {
        const mwArray day = mclIntArrayRef1(mclVa(doys, "doys"), record);
        const mwArray lastTraced = mclArrayRef1(mclVa(doys_traced, "doys_traced"), mclVa(count, "count"));
        if (mclLtBool(lastTraced, day)) {
          const mwArray position = mclPlus(mclVa(count, "count"), ScalarOne);
          mclArrayAssign1(doys_traced, mclIntArrayRef1(mclVa(doys, "doys"), record), position);
          count = mclPlus(mclVa(count, "count"), ScalarOne);
        }
        if (record == last) break;
      }
      i = mlfScalar(record);
    }
  }
  // Not looked at again; the gap series need the room.
  doys.Release();

  // ---- Gap series per message type ----------------------------------------

  count = ScalarOne;
  {
    // Message types 0 to 29; the n-th type plotted takes row n of linemat.
    const int first = mclForIntStart(0);
    const int last = 29;
    if (first > last) {
      i = EmptyMatrix;
    } else {
      int type = first;
      for (;; ++type) {
        const mwArray gaps = mclArrayRef2(mclVa(A, "A"), Colon(), mlfScalar(type + 3));
        {
          std::vector<mwArray> found = mclCall(mlxFind, 2, {mclNe(gaps, ScalarZero)});
          x = found[0];
          y = found[1];
        }
        if (mclNotBool(mclCall1(mlxIsempty, {mclVa(x, "x")}))) {
          const mwArray& row = mclVa(count, "count");
          const mwArray style = mclArrayRef2(mclVa(linemat, "linemat"), row, Colon());
          const mwArray yData = mclArrayRef2(mclVa(A, "A"), Colon(), mlfScalar(type + 3));
          const mwArray xData = mclArrayRef2(mclVa(A, "A"), Colon(), ScalarTwo);
          AssignAns(ans, CallPlot({xData, yData, style}), false);
          legendMSG = CallHorzcat({mclVa(legendMSG, "legendMSG"), mlfScalar(type)});
          count = mclPlus(mclVa(count, "count"), ScalarOne);
        }
        if (type == last) break;
      }
      i = mlfScalar(type);
    }
  }

  // ---- Chart labels and JPEG output ---------------------------------------

  {
    const mwArray labels = mlfNum2str(mclCall1(mlxCtranspose, {mclVa(legendMSG, "legendMSG")}), nullptr);
    AssignAns(ans, CallLegend({labels}), true);  // shown only if legend hands a value back
  }
  mlfGrid(nullptr, nullptr);
  AssignAns(ans, xlabel(0, XLabelText, mwVarargin()), false);
  AssignAns(ans, ylabel(0, YLabelText, mwVarargin()), false);
  AssignAns(ans,
            title(0, CallHorzcat({TitlePrefix, mlfNum2str(mclVa(doys_traced, "doys_traced"), nullptr)}),
                  mwVarargin()),
            false);
  {
    // Named after the first and the last record's day as read.
    const mwArray lastRow = mclCall1(mlxEnd, {mclVa(A, "A"), ScalarOne, ScalarTwo});
    const mwArray lastDay = mclArrayRef2(mclVa(A, "A"), lastRow, ScalarTwo);
    const mwArray firstDay = mclIntArrayRef2(mclVa(A, "A"), 1, 2);
    const mwArray firstText = mlfNum2str(firstDay, nullptr);
    const mwArray lastText = mlfNum2str(lastDay, nullptr);
    figfile = CallHorzcat({FileNameStart, firstText, FileNameMiddle, lastText, FileNameEnd});
  }
  // The table is not looked at again (the chart holds its own copies of the
  // columns plotted), so it goes before the print takes its memory.
  A.Release();
  {
    mwVarargout noOutput;
    AssignAns(ans, CallPrint(noOutput, {PrintDevice, mclVa(figfile, "figfile")}), false);
  }
}
