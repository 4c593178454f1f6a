/*
 * Tests memory::ValueBuffer<double>, a growable array of values, against a std::vector built
 * alongside or values listed by hand. It covers appending through growth, room handed out by
 * AppendUnwritten, Truncate, reserve, clear and moves.
 */
#include "memory/value_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using memory::ValueBuffer;

std::vector<double> Values(const ValueBuffer<double>& buffer) { return {buffer.begin(), buffer.end()}; }

TEST(ValueBuffer, AppendedValuesStayThroughGrowth) {
  ValueBuffer<double> buffer;
  std::vector<double> expected;
  for (int i = 0; i < 100'000; ++i) {  // from the heap into mapped blocks
    buffer.push_back(i * 0.5);
    expected.push_back(i * 0.5);
  }
  EXPECT_EQ(Values(buffer), expected);
  EXPECT_EQ(buffer.back(), 49'999.5);
}

TEST(ValueBuffer, RoomFilledInPlaceKeepsWhatIsKept) {
  ValueBuffer<double> buffer;
  buffer.push_back(1.0);
  // Size grows by 4 at once and the returned pointer addresses those unwritten slots; Truncate(3)
  // keeps 1.0 and the two values written here.
  double* room = buffer.AppendUnwritten(4);
  EXPECT_EQ(buffer.size(), 5u);
  room[0] = 2.0;
  room[1] = 3.0;
  buffer.Truncate(3);
  EXPECT_EQ(Values(buffer), (std::vector<double>{1.0, 2.0, 3.0}));
  buffer.Truncate(10);  // never grows
  EXPECT_EQ(buffer.size(), 3u);
}

TEST(ValueBuffer, ReservingMovesNothingLaterAndClearingKeepsTheRoom) {
  ValueBuffer<double> buffer;
  buffer.reserve(1'000'000);
  const double* data = buffer.data();
  for (int i = 0; i < 1'000'000; ++i) buffer.push_back(i);
  // Growth within the reserved capacity leaves the data where it was.
  EXPECT_EQ(buffer.data(), data);
  buffer.clear();
  EXPECT_TRUE(buffer.empty());
  EXPECT_GE(buffer.capacity(), 1'000'000u);
}

TEST(ValueBuffer, MovingHandsTheValuesOn) {
  ValueBuffer<double> a;
  a.push_back(7.0);
  ValueBuffer<double> b = std::move(a);
  // The moved-from buffer is left empty.
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(Values(b), std::vector<double>{7.0});
  a = std::move(b);
  EXPECT_EQ(Values(a), std::vector<double>{7.0});
}

}  // namespace
