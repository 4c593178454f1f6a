// The run-time's operation rules, as tables of cases.
#include <climits>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>

#include "test_support.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

struct Shape {
  int rows;
  int cols;
};
void ExpectValue(const mwArray& value, Shape shape, const std::vector<double>& values) {
  EXPECT_EQ(value.Rows(), shape.rows);
  EXPECT_EQ(value.Cols(), shape.cols);
  EXPECT_EQ(value.Values(), values);
}
}  // namespace

using Operations = RuntimeTest;

// The cases pin the rounding: halves go away from zero (2.5 to 3, -2.5 to -3, -0.5 to -1). Values
// past the range clamp to 32767 or -32768, and so do the infinities. NaN becomes 0. The column
// case checks that the 2x1 shape survives and that 364.6 rounds up to 365.
TEST_F(Operations, Int16RoundsHalfAwayFromZeroSaturatesAndMapsNaNToZero) {
  const std::vector<std::pair<double, double>> cases = {
      {2.5, 3},       {-2.5, -3},       {2.4, 2},     {121.5, 122},   {-0.5, -1}, {32767.4, 32767},
      {40000, 32767}, {-40000, -32768}, {Inf, 32767}, {-Inf, -32768}, {NaN, 0},   {0, 0}};
  // Streaming the input labels a failing case with the value that produced it.
  for (auto [in, out] : cases) {
    mwArray result = mclCall1(mlxInt16, {mwArray(in)});
    EXPECT_EQ(result.ClassID(), mwClass::Int16);
    EXPECT_EQ(result.Get(1), out) << in;
  }
  mwArray column = mclCall1(mlxInt16, {Column({1.2, 364.6})});
  ExpectValue(column, {2, 1}, {1, 365});
}

// The default form keeps up to four decimals and drops trailing zeros, so 3.14159265 gives
// "3.1416" and 2.50 gives "2.5". Whole numbers print with no point. A matrix prints one text row
// per row, with columns right-aligned and separated by two spaces. Char input comes back
// unchanged.
TEST_F(Operations, Num2strDefaultForm) {
  struct Case {
    mwArray value;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {mwArray(0.0), {"0"}},
      {mwArray(121.0), {"121"}},
      {mwArray(-5.0), {"-5"}},
      {mwArray(121.5), {"121.5"}},
      {mwArray(3.14159265), {"3.1416"}},
      {mwArray(1234.56789), {"1234.5679"}},
      {mwArray(0.123456), {"0.1235"}},
      {mwArray(2.50), {"2.5"}},
      {mwArray(NaN), {"NaN"}},
      {mwArray(-Inf), {"-Inf"}},
      {Row({120, 121, 122}), {"120  121  122"}},
      {Column({0, 2, 18}), {" 0", " 2", "18"}},
      {mwArray::DoubleMatrix(2, 2, {1, 10, 2.5, 3}), {" 1  2.5", "10    3"}},
      {mclCall1(mlxInt16, {Row({364, 365})}), {"364  365"}},
      {mwArray("as is"), {"as is"}},
  };
  for (const Case& c : cases) {
    // A null format pointer selects the default form checked by every case here.
    mwArray text = mlfNum2str(c.value, nullptr);
    EXPECT_TRUE(text.IsChar());
    // The first expected row labels the case if the rows differ.
    EXPECT_EQ(Rows(text), c.rows) << c.rows[0];
  }
  // An empty numeric value gives an empty 0x0 char, not an error. Any format argument, even "%d",
  // raises.
  mwArray empty = mlfNum2str(mwArray::DoubleMatrix(0, 0, {}), nullptr);
  EXPECT_TRUE(empty.IsChar());
  EXPECT_EQ(empty.Rows(), 0);
  EXPECT_EQ(empty.Cols(), 0);
  mwArray format("%d");
  EXPECT_EQ(ErrorOf([&] { mlfNum2str(mwArray(1.0), &format); }), "num2str: a format is not supported.");
}

// Each case lists the parts, the expected class and the flat values. A 0x0 part is dropped. A
// number beside text joins as a character code, giving Char. A double beside an Int16 is rounded
// into Int16, so 2.6 becomes 3.
TEST_F(Operations, HorzcatJoinsTextsAndNumbers) {
  struct Case {
    std::vector<mwArray> parts;
    mwClass cls;
    std::vector<double> values;
  };
  const Case cases[] = {
      {{mwArray::DoubleMatrix(0, 0, {}), mwArray(2.0)}, mwClass::Double, {2}},
      {{Row({2}), mwArray(3.0), mwArray(18.0)}, mwClass::Double, {2, 3, 18}},
      {{mwArray("A"), mwArray(66.0)}, mwClass::Char, {65, 66}},
      {{mclCall1(mlxInt16, {mwArray(1.0)}), mwArray(2.6)}, mwClass::Int16, {1, 3}},
  };
  // The raw-pointer form is called directly. out[0] receives a new array, which Adopt hands to
  // result.
  for (const Case& c : cases) {
    std::vector<mxArray*> in;
    for (const mwArray& part : c.parts) in.push_back(part.GetData());
    mxArray* out[1] = {nullptr};
    mlxHorzcat(1, out, int(in.size()), in.data());
    mwArray result = mwArray::Adopt(out[0]);
    EXPECT_EQ(result.ClassID(), c.cls);
    EXPECT_EQ(result.Values(), c.values);
  }
  // Builds a file name the way the traced-days body would: 120 prints as "120" and 122.5 as
  // "122.5".
  mwArray name =
      mclCall1(mlxHorzcat, {mwArray("Gaps form "), mlfNum2str(mwArray(120.0), nullptr), mwArray(" to "),
                            mlfNum2str(mwArray(122.5), nullptr), mwArray(".jpg")});
  EXPECT_EQ(name.Text(), "Gaps form 120 to 122.5.jpg");
  // The two spaces in "Doy  " plus num2str's two-space separator give the expected title text.
  mwArray title =
      mclCall1(mlxHorzcat, {mwArray("Gaps in MSGs - Doy  "), mlfNum2str(Row({120, 121}), nullptr)});
  EXPECT_EQ(title.Text(), "Gaps in MSGs - Doy  120  121");
  // A 1x1 char beside a 2x1 column has mismatched row counts.
  EXPECT_EQ(ErrorOf([] {
              mclCall1(mlxHorzcat, {mwArray("a"), Column({1, 2})});
            }),
            "Dimensions of matrices being concatenated are not consistent.");
}

TEST_F(Operations, ReferencesCountFromOneAndRaiseOutOfRange) {
  mwArray a = mwArray::DoubleMatrix(2, 3, {11, 21, 12, 22, 13, 23});  // element (r, c) = 10r + c
  ExpectValue(mclIntArrayRef1(a, 4), {1, 1}, {22});                   // storage order
  ExpectValue(mclIntArrayRef2(a, 1, 2), {1, 1}, {12});
  // A colon over the rows with a scalar column gives that column as 2x1: column 2 is {12, 22}.
  ExpectValue(mclArrayRef2(a, Colon(), mwArray(2.0)), {2, 1}, {12, 22});
  // Column subscripts may repeat and be out of order. {3, 1, 3} gives a 2x3 result built from
  // columns 3, 1 and 3.
  ExpectValue(mclArrayRef2(a, Colon(), Row({3, 1, 3})), {2, 3}, {13, 23, 11, 21, 13, 23});
  ExpectValue(mclArrayRef2(a, mwArray(2.0), Colon()), {1, 3}, {21, 22, 23});
  ExpectValue(mclArrayRef1(a, Colon()), {6, 1}, {11, 21, 12, 22, 13, 23});
  ExpectValue(mclArrayRef1(a, Row({1, 6})), {1, 2}, {11, 23});
  // With one vector index into a vector, the result follows the source's orientation, not the
  // index's. A row indexed by a column gives a 1x2 row; a column indexed by a row gives 2x1.
  ExpectValue(mclArrayRef1(Row({5, 6, 7}), Column({3, 1})), {1, 2}, {7, 5});
  ExpectValue(mclArrayRef1(Column({5, 6, 7}), Row({3, 1})), {2, 1}, {7, 5});
  // A colon over zero rows still yields a 0x1 column, not an error.
  ExpectValue(mclArrayRef2(mwArray::DoubleMatrix(0, 32, {}), Colon(), mwArray(1.0)), {0, 1}, {});

  const std::string exceeds = "Index exceeds matrix dimensions.";
  const std::string notPositive = "Subscript indices must either be real positive integers or logicals.";
  // Each call is paired with its expected message. 7 exceeds the 6 elements and row 3 exceeds the
  // 2 rows; the empty sources have no element 1. Zero, 1.5 and NaN are not positive integers.
  // Indexing an unset mwArray reports that the value is undefined.
  const std::vector<std::pair<std::function<void()>, std::string>> errors = {
      {[&] { mclIntArrayRef1(a, 7); }, exceeds},
      {[&] { mclIntArrayRef2(a, 3, 1); }, exceeds},
      {[&] { mclIntArrayRef1(mwArray::DoubleMatrix(0, 1, {}), 1); }, exceeds},
      {[&] { mclIntArrayRef2(mwArray::DoubleMatrix(0, 0, {}), 1, 2); }, exceeds},
      {[&] { mclIntArrayRef1(a, 0); }, notPositive},
      {[&] { mclArrayRef1(a, mwArray(1.5)); }, notPositive},
      {[&] { mclArrayRef1(a, mwArray(NaN)); }, notPositive},
      {[&] { mclArrayRef1(mwArray(), mwArray(1.0)); }, "The value is undefined."},
  };
  for (const auto& [call, message] : errors) EXPECT_EQ(ErrorOf(call), message);
}

// A store past the end of a 0x0 value makes a 1x3 row, and the skipped elements are 0. A column
// grows downward. A 2x2 matrix cannot grow through one index, but an index within its 4 elements
// is still stored.
TEST_F(Operations, OneIndexStoreGrowsRowsAndColumnsOnly) {
  mwArray empty = mwArray::DoubleMatrix(0, 0, {});
  mwArray row = empty;
  mclIntArrayAssign1(row, mlfScalar(7), 3);
  ExpectValue(row, {1, 3}, {0, 0, 7});
  mwArray column = Column({1, 2});
  mclIntArrayAssign1(column, mlfScalar(4), 4);
  ExpectValue(column, {4, 1}, {1, 2, 0, 4});
  mwArray matrix = mwArray::DoubleMatrix(2, 2, {1, 2, 3, 4});
  EXPECT_EQ(ErrorOf([&] { mclIntArrayAssign1(matrix, mlfScalar(5), 5); }),
            "In an assignment A(I) = B, a matrix A cannot be resized.");
  mclIntArrayAssign1(matrix, mlfScalar(5), 4);
  ExpectValue(matrix, {2, 2}, {1, 2, 3, 5});

  // An empty value takes the class of what is stored; a filled one keeps its own.
  mwArray days = empty;
  // days starts as a copy of empty. The store gives days its own value, Int16 from the stored
  // value, while empty stays 0x0.
  mclIntArrayAssign1(days, mclCall1(mlxInt16, {mwArray(120.0)}), 1);
  EXPECT_EQ(days.ClassID(), mwClass::Int16);
  // The stored double is converted to the Int16 class, so 40000.6 saturates to 32767.
  mclArrayAssign1(days, mwArray(40000.6), mlfScalar(2));
  ExpectValue(days, {1, 2}, {120, 32767});
  EXPECT_EQ(empty.NumberOfElements(), 0);
  // Two values cannot go into one index position.
  EXPECT_EQ(ErrorOf([&] {
              mclArrayAssign1(days, Row({1, 2}), mlfScalar(1));
            }),
            "In an assignment A(I) = B, the number of elements in B and I must be the same.");
}

// A thousand single-element stores force many regrowths. half shares the column at 500 and must
// keep its 500 values through the later stores.
TEST_F(Operations, StoresOneByOneGrowAcrossManyDoublingsAndCopiesKeepTheirValues) {
  mwArray column = Column({1, 2});
  mwArray half;
  std::vector<double> expected = {1, 2};
  for (int k = 3; k <= 1000; ++k) {
    mclIntArrayAssign1(column, mlfScalar(k), k);
    expected.push_back(k);
    if (k == 500) half = column;  // shared until the next store
  }
  mclIntArrayAssign1(column, mlfScalar(-1), 1500);  // a jump: the elements between are 0
  // The expected vector mirrors the jump: elements 1001 to 1499 become 0, and the last one is -1.
  expected.resize(1500, 0.0);
  expected.back() = -1;
  ExpectValue(column, {1500, 1}, expected);
  // Cutting expected back to 500 gives exactly what half held when it was taken.
  expected.resize(500);
  ExpectValue(half, {500, 1}, expected);
}

TEST_F(Operations, ElementWiseComparisonAndSum) {
  mwArray column = Column({0, 3, -1, 0});
  // Comparison against a scalar is element-wise and yields a Logical mask.
  mwArray mask = mclNe(column, mwArray(0.0));
  EXPECT_EQ(mask.ClassID(), mwClass::Logical);
  ExpectValue(mask, {4, 1}, {0, 1, 1, 0});
  ExpectValue(mclPlus(mwArray(1.0), mwArray(1.0)), {1, 1}, {2});
  ExpectValue(mclPlus(Row({1, 2}), mwArray(0.5)), {1, 2}, {1.5, 2.5});
  // Int16 arithmetic keeps the class and saturates: 32767 + 1 stays 32767.
  mwArray big = mclCall1(mlxInt16, {mwArray(32767.0)});
  mwArray sum = mclPlus(big, mwArray(1.0));
  EXPECT_EQ(sum.ClassID(), mwClass::Int16);
  EXPECT_EQ(sum.Get(1), 32767);
  EXPECT_EQ(ErrorOf([&] { mclNe(Row({1, 2}), Row({1, 2, 3})); }), "Matrix dimensions must agree.");

  struct Truth {
    mwArray left, right;
    bool less;
  };
  // mclLtBool is true only when every element of the comparison holds. {1, 2} < 3 is true, {1, 4}
  // < 3 is false, and an empty left side gives false.
  const Truth lessCases[] = {
      {mwArray(120.0), mwArray(121.0), true}, {mwArray(121.0), mwArray(121.0), false},
      {mwArray(365.0), mwArray(1.0), false},  {Row({1, 2}), mwArray(3.0), true},
      {Row({1, 4}), mwArray(3.0), false},     {mwArray::DoubleMatrix(0, 0, {}), mwArray(1.0), false},
  };
  for (const Truth& c : lessCases) EXPECT_EQ(mclLtBool(c.left, c.right), c.less);
  // mclNotBool is true for 0, for an empty value and for {1, 0}, because not every element there
  // is nonzero.
  EXPECT_TRUE(mclNotBool(mwArray(0.0)));
  EXPECT_FALSE(mclNotBool(mwArray(2.0)));
  EXPECT_TRUE(mclNotBool(mwArray::DoubleMatrix(0, 0, {})));
  EXPECT_TRUE(mclNotBool(Row({1, 0})));
}

TEST_F(Operations, FindGivesPositionsRowsAndColumns) {
  mwArray mask = mclNe(Column({0, 5, 0, 7}), mwArray(0.0));
  // With two outputs, find gives row and column subscripts. For the mask {0,1,0,1} that is rows
  // {2,4}, both in column 1.
  std::vector<mwArray> both = mclCall(mlxFind, 2, {mask});
  ExpectValue(both[0], {2, 1}, {2, 4});
  ExpectValue(both[1], {2, 1}, {1, 1});
  ExpectValue(mclCall1(mlxFind, {Row({0, 1, 1})}), {1, 2}, {2, 3});
  // Elements are found in column order. 8 is at (2,1) and 9 at (1,2), so the rows are {2,1}, the
  // columns {1,2} and the values {8,9}.
  std::vector<mwArray> matrix = mclCall(mlxFind, 3, {mwArray::DoubleMatrix(2, 2, {0, 8, 9, 0})});
  ExpectValue(matrix[0], {2, 1}, {2, 1});
  ExpectValue(matrix[1], {2, 1}, {1, 2});
  ExpectValue(matrix[2], {2, 1}, {8, 9});
  std::vector<mwArray> none = mclCall(mlxFind, 2, {mclNe(Column({0, 0}), mwArray(0.0))});
  // An all-false column mask gives 0x1 results.
  ExpectValue(none[0], {0, 1}, {});
  // isempty of the 0x1 result is true, so its negation is false; the found positions are not
  // empty.
  EXPECT_FALSE(mclNotBool(mclCall1(mlxIsempty, {none[0]})));
  EXPECT_TRUE(mclNotBool(mclCall1(mlxIsempty, {both[0]})));
}

TEST_F(Operations, ShapeQuestions) {
  mwArray a = mwArray::DoubleMatrix(3, 2, {1, 2, 3, 4, 5, 6});
  // With 2 dimensions, end on dimension 1 gives the 3 rows and on dimension 2 the 2 columns. With
  // 1 dimension it counts all 6 elements.
  EXPECT_EQ(mclCall1(mlxEnd, {a, mwArray(1.0), mwArray(2.0)}).Get(1), 3);
  EXPECT_EQ(mclCall1(mlxEnd, {a, mwArray(2.0), mwArray(2.0)}).Get(1), 2);
  EXPECT_EQ(mclCall1(mlxEnd, {a, mwArray(1.0), mwArray(1.0)}).Get(1), 6);
  // a holds [1 4; 2 5; 3 6] column by column. Its transpose [1 2 3; 4 5 6] is stored as
  // {1,4,2,5,3,6}.
  ExpectValue(mclCall1(mlxCtranspose, {a}), {2, 3}, {1, 4, 2, 5, 3, 6});
  ExpectValue(mclCall1(mlxCtranspose, {mwArray::DoubleMatrix(32, 0, {})}), {0, 32}, {});
  {
    // Larger than the tiles the transpose goes by, in both directions.
    const int rows = 33, cols = 70;
    std::vector<double> values(rows * cols);
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = double(k);
    const mwArray transposed = mclCall1(mlxCtranspose, {mwArray::DoubleMatrix(rows, cols, values)});
    ASSERT_EQ(transposed.Rows(), cols);
    ASSERT_EQ(transposed.Cols(), rows);
    int misplaced = 0;
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        misplaced += transposed.Get(c, r) != values[std::size_t((c - 1) * rows + r - 1)];
    EXPECT_EQ(misplaced, 0);
  }

  // length is the largest dimension, or 0 when any dimension is 0, so 0x32 gives 0.
  const std::vector<std::pair<mwArray, int>> lengths = {
      {a, 3}, {Row({1, 2, 3, 4}), 4}, {mwArray::DoubleMatrix(0, 32, {}), 0}, {mwArray(1.0), 1}};
  for (const auto& [value, length] : lengths) EXPECT_EQ(mclLengthInt(value), length);

  mwArray scalar = mlfScalar(double(mclLengthInt(a)));
  ExpectValue(scalar, {1, 1}, {3});
  EXPECT_EQ(mclForIntStart(2), 2);
  // mclForIntEnd truncates 3.7 to 3. An empty value and NaN give INT_MIN, so the loop body never
  // runs. Inf gives INT_MAX - 1, which keeps ++i on the final pass below INT_MAX.
  const std::vector<std::pair<mwArray, int>> ends = {
      {mwArray(5.0), 5},       {mwArray(0.0), 0},
      {mwArray(3.7), 3},       {mwArray::DoubleMatrix(0, 0, {}), INT_MIN},
      {mwArray(NaN), INT_MIN}, {mwArray(Inf), INT_MAX - 1}};
  for (const auto& [value, last] : ends) EXPECT_EQ(mclForIntEnd(value), last);
  EXPECT_EQ(mclCall1(mlxIsempty, {mwArray::DoubleMatrix(0, 0, {})}).ClassID(), mwClass::Logical);
}

// A transpose gives back the memory of an input that expires with the call
// (a value moved in, or a result) as it goes; one that a variable still
// holds, or whose elements it shares with another array, stays whole.
TEST_F(Operations, TransposeUsesUpOnlyAnInputThatExpires) {
  // 32 x 200,000 doubles is 6.4 million elements at 8 bytes, about 49 MiB.
  const int rows = 32, cols = 200'000;  // 49 MiB, several give-back steps
  std::vector<double> values(std::size_t(rows) * cols);
  // Values start from 1, so none is 0, and each one differs from its neighbours.
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = double(k + 1);
  const auto expect_transposed = [&](const mwArray& transposed) {
    ASSERT_EQ(transposed.Rows(), cols);
    ASSERT_EQ(transposed.Cols(), rows);
    int misplaced = 0;
    for (int c = 1; c <= cols; ++c)
      for (int r = 1; r <= rows; ++r)
        misplaced += transposed.Get(c, r) != values[std::size_t(c - 1) * rows + std::size_t(r - 1)];
    EXPECT_EQ(misplaced, 0);
  };
  const auto expect_whole = [&](const mwArray& table) {
    int changed = 0;
    for (std::size_t k = 0; k < values.size(); ++k) changed += table.Get(int(k + 1)) != values[k];
    EXPECT_EQ(changed, 0);
  };

  mwArray table = mwArray::DoubleMatrix(rows, cols, values);
  // table is passed as a copy that the variable still holds, so the input must stay whole after
  // the call.
  expect_transposed(mclCall1(mlxCtranspose, {table}));
  expect_whole(table);

  {
    // A column as long as several give-back steps, taken out of a matrix
    // whose elements it shares, and passed as a result.
    const int long_rows = 5'000'000;
    std::vector<double> two_columns(std::size_t(2) * long_rows, 7.0);
    const mwArray pair = mwArray::DoubleMatrix(long_rows, 2, two_columns);
    // The column is indexed out of pair and handed straight to the transpose, so it expires with
    // the call. It still shares its elements with pair, which must not change.
    const mwArray row = mclCall1(mlxCtranspose, {mclArrayRef2(pair, mclCall1(mlxColon, {}), mwArray(1.0))});
    EXPECT_EQ(row.Cols(), long_rows);
    int changed = 0;
    // Every 997th element across both columns is sampled instead of all 10 million.
    for (int k = 1; k <= 2 * long_rows; k += 997) changed += pair.Get(k) != 7.0;
    EXPECT_EQ(changed, 0);
  }

  // Moving table in makes it an input that expires, so its memory may be used up. The result must
  // still be correct.
  expect_transposed(mclCall1(mlxCtranspose, {std::move(table)}));
}

// The expected format is the name, " =" and a blank line. Each row follows, indented four spaces
// and right-aligned to the widest entry, so 1 and 10 become "     1" and "    10". A blank line
// ends the output, and an empty value shows as "[]".
TEST_F(Operations, PrintArrayShowsTheValueUnderItsName) {
  struct Case {
    mwArray value;
    std::string shown;
  };
  const Case cases[] = {
      {mwArray(3.0), "ans =\n\n    3\n\n"},
      {Column({1, 10}), "ans =\n\n     1\n    10\n\n"},
      {mwArray::CharMatrix({"0", "2"}), "ans =\n\n    0\n    2\n\n"},
      {mwArray::DoubleMatrix(0, 0, {}), "ans =\n\n    []\n\n"},
  };
  for (const Case& c : cases) {
    StdoutCapture capture;
    mclPrintArray(c.value, "ans");
    EXPECT_EQ(capture.Stop(), c.shown);
  }
  // An unset value is reported as an undefined variable under the name passed in.
  EXPECT_EQ(ErrorOf([] { mclPrintArray(mwArray(), "ans"); }), "Undefined function or variable 'ans'.");
}

// The traced-days loop the body runs, on the rules above.
TEST_F(Operations, TracedDaysLoopOnTheseRules) {
  // The loop keeps each day greater than the last one kept. 120, 121, 121, 119, 122 gives 120,
  // 121, 122. The wrap from 365 to 1 stops growth at 364, 365. A single day never enters the loop,
  // since it runs from 2 to 1.
  const std::vector<std::pair<std::vector<double>, std::vector<double>>> cases = {
      {{120, 121, 121, 119, 122}, {120, 121, 122}},
      {{364, 365, 1, 2}, {364, 365}},
      {{200.4}, {200}},
  };
  mwArray emptyMatrix = mwArray::DoubleMatrix(0, 0, {});
  for (const auto& [days, traced] : cases) {
    mwArray doys = mclCall1(mlxInt16, {Column(days)});
    // doysTraced starts by sharing emptyMatrix. The store below must copy first, which is why
    // emptyMatrix is checked still empty each time.
    mwArray doysTraced = emptyMatrix;
    mwArray count(1.0);
    // The first store turns the 0x0 value into a 1x1 Int16, taking the stored value's class.
    mclIntArrayAssign1(doysTraced, mclIntArrayRef1(doys, 1), 1);
    int last = mclForIntEnd(mlfScalar(double(days.size())));
    for (int i = mclForIntStart(2); i <= last; ++i) {
      if (mclLtBool(mclArrayRef1(doysTraced, count), mclIntArrayRef1(doys, i))) {
        // Storing at count + 1 grows doysTraced by exactly one element each time a larger day is
        // met.
        mclArrayAssign1(doysTraced, mclIntArrayRef1(doys, i), mclPlus(count, mwArray(1.0)));
        count = mclPlus(count, mwArray(1.0));
      }
    }
    EXPECT_EQ(doysTraced.Values(), traced);
    EXPECT_EQ(count.Get(1), double(traced.size()));
    EXPECT_EQ(emptyMatrix.NumberOfElements(), 0);
  }
}

TEST_F(Operations, Num2strIgnoresTheCLocale) {
  // setlocale returns null for a locale that is not installed and leaves the current one in place.
  // The loop stops at the first locale it can set.
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
    if ((comma = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
  std::string text = mlfNum2str(mwArray(121.5), nullptr).Text();
  // The locale is put back to "C" before the check, so a failing expectation does not leave the
  // comma locale for later tests.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(text, "121.5");
}
