// Holders, sharing and copy-on-indexed-store.
#include "test_support.h"

using ValueRulesTest = RuntimeTest;

// An adopted array starts owned with one reference, and copies share its holder, making three.
// Release and assigning an empty value drop it back to one. After the scope the live array and
// block counts return to where they started.
TEST_F(ValueRulesTest, AssignmentSharesTheHolderAndReleaseFreesItOnce) {
  long arrays = mclLiveArrayCount(), blocks = mclLiveBlockCount();
  {
    mwArray constant = mwArray::Adopt(mclInitializeDouble(7));
    EXPECT_EQ(constant.ReferenceCount(), 1);
    EXPECT_TRUE(constant.IsOwned());
    mwArray variable = constant;
    mwArray other;
    other = variable;
    EXPECT_EQ(constant.ReferenceCount(), 3);
    EXPECT_EQ(variable.GetData(), constant.GetData());
    variable.Release();
    other = mwArray();
    EXPECT_FALSE(variable.HasValue());
    EXPECT_EQ(constant.ReferenceCount(), 1);
    EXPECT_EQ(mclLiveArrayCount(), arrays + 1);
  }
  EXPECT_EQ(mclLiveArrayCount(), arrays);
  EXPECT_EQ(mclLiveBlockCount(), blocks);
}

TEST_F(ValueRulesTest, IndexedStoreIntoASharedValueCopiesFirst) {
  mwArray constant = mwArray::Adopt(mclInitializeDoubleVector(0, 0, nullptr));
  mwArray legend = constant;
  mwArray traced = constant;
  // traced shares its holder with constant and legend, so the first store copies before writing.
  // constant stays 0x0 and keeps legend as its only other sharer, giving a count of 2.
  mclIntArrayAssign1(traced, mlfScalar(120), 1);
  mclArrayAssign1(traced, mlfScalar(121), mlfScalar(2));
  EXPECT_EQ(constant.Rows(), 0);
  EXPECT_EQ(constant.Cols(), 0);
  EXPECT_EQ(legend.GetData(), constant.GetData());
  EXPECT_EQ(constant.ReferenceCount(), 2);
  EXPECT_EQ(traced.ReferenceCount(), 1);
  EXPECT_EQ(traced.Values(), (std::vector<double>{120, 121}));
}

// An owned value with no sharers is written in place: the data pointer does not change.
TEST_F(ValueRulesTest, StoreIntoAnOwnUnsharedValueWorksInPlace) {
  mwArray value = Row({1, 2, 3});
  mxArray* before = value.GetData();
  mclIntArrayAssign1(value, mlfScalar(9), 2);
  EXPECT_EQ(value.GetData(), before);
  EXPECT_EQ(value.Values(), (std::vector<double>{1, 9, 3}));
}

// A borrowed view is not owned. Writing through it leaves the input's 5 untouched, and the caller
// still frees the input itself.
TEST_F(ValueRulesTest, BorrowedArrayIsNeverChangedNorFreed) {
  mxArray* input = mclInitializeDouble(5);
  {
    mwArray view = mwArray::Borrow(input);
    EXPECT_FALSE(view.IsOwned());
    view.Set(1, 6);
    EXPECT_EQ(view.Get(1), 6);
  }
  EXPECT_EQ(input->data[0], 5);
  mclDestroyArray(input);
}

// column and other both start as column 2 of matrix, {3, 4}. Whichever of matrix and column is
// written first, the three must end up separate.
TEST_F(ValueRulesTest, AColumnAndItsMatrixChangeApartWhicheverIsWrittenFirst) {
  const mwArray colon = mclCall1(mlxColon, {});
  for (bool matrixFirst : {false, true}) {
    mwArray matrix = mwArray::DoubleMatrix(2, 3, {1, 2, 3, 4, 5, 6});
    mwArray column = mclArrayRef2(matrix, colon, mwArray(2.0));
    mwArray other = mclArrayRef2(matrix, colon, mwArray(2.0));
    if (matrixFirst) mclIntArrayAssign1(matrix, mlfScalar(40), 4);
    mclIntArrayAssign1(column, mlfScalar(30), 1);
    mclIntArrayAssign1(column, mlfScalar(7), 3);  // grows the column alone
    if (!matrixFirst) mclIntArrayAssign1(matrix, mlfScalar(40), 4);
    EXPECT_EQ(matrix.Values(), (std::vector<double>{1, 2, 3, 40, 5, 6})) << matrixFirst;
    EXPECT_EQ(column.Values(), (std::vector<double>{30, 4, 7})) << matrixFirst;
    EXPECT_EQ(other.Values(), (std::vector<double>{3, 4})) << matrixFirst;
    // Releasing the matrix must leave other's elements readable.
    matrix.Release();  // the column outlives the matrix
    EXPECT_EQ(other.Values(), (std::vector<double>{3, 4})) << matrixFirst;
  }
}

TEST_F(ValueRulesTest, ValueAssignedToItselfThroughAStoreStaysIntact) {
  mwArray row = Row({4, 5});
  // The value read from row must survive row growing from two elements to three.
  mclIntArrayAssign1(row, mclIntArrayRef1(row, 2), 3);
  EXPECT_EQ(row.Values(), (std::vector<double>{4, 5, 5}));
}

TEST_F(ValueRulesTest, OutputsAndArgumentListsOwnWhatTheyHold) {
  long arrays = mclLiveArrayCount();
  {
    mwArray text("abc");
    // The list gathers arguments up to the first absent one, so it holds 2 elements.
    mwVarargin list{text, mwArray(1.0), mwArray(), mwArray(2.0)};
    EXPECT_EQ(list.Size(), 2);  // gathered up to the first absent one
    mwVarargout out(1);
    // MakeOutput yields a separate array, which Take hands back as an owned value.
    out.Data()[0] = text.MakeOutput();
    mwArray taken = out.Take(0);
    EXPECT_EQ(taken.Text(), "abc");
    EXPECT_NE(taken.GetData(), text.GetData());
  }
  EXPECT_EQ(mclLiveArrayCount(), arrays);
}

// The shorter row is padded with a space, giving 2x2, and Text reads the elements column by
// column.
TEST_F(ValueRulesTest, CharMatrixPadsRowsAndReadsBack) {
  mwArray m = mwArray::CharMatrix({"ab", "c"});
  EXPECT_EQ(m.Rows(), 2);
  EXPECT_EQ(m.Cols(), 2);
  EXPECT_EQ(Rows(m), (std::vector<std::string>{"ab", "c "}));
  EXPECT_EQ(m.Text(), "acb ");  // column by column
  EXPECT_EQ(ErrorOf([&] { m.RowText(3); }), "Index exceeds matrix dimensions.");
}
