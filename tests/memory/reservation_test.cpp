/*
 * Tests memory::ReserveWhatCanBeHad, which requests a count through a callable and retries with
 * half as much on std::bad_alloc. LimitedRoom refuses any request above its limit and records each
 * one.
 */
#include "memory/reservation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <vector>

namespace {

// A system that grants up to `limit` items and records what it was asked.
struct LimitedRoom {
  std::size_t limit;
  std::vector<std::size_t> asked = {};
  std::size_t held = 0;

  void operator()(std::size_t count) {
    asked.push_back(count);
    if (count > limit) throw std::bad_alloc();
    held = count;
  }
};

TEST(ReserveWhatCanBeHad, GrantedInFullWhenItCanBeHad) {
  LimitedRoom room{1000};
  EXPECT_EQ(memory::ReserveWhatCanBeHad(1000, room), 1000u);
  EXPECT_EQ(room.asked, std::vector<std::size_t>{1000});
}

TEST(ReserveWhatCanBeHad, OtherwiseHalfOfTheLargestHalvingThatCanBeHad) {
  LimitedRoom room{300};
  // With a limit of 300, 1000 and 500 are refused and 250 is granted; then 125 is requested,
  // granted and returned.
  EXPECT_EQ(memory::ReserveWhatCanBeHad(1000, room), 125u);
  EXPECT_EQ(room.asked, (std::vector<std::size_t>{1000, 500, 250, 125}));
  EXPECT_EQ(room.held, 125u);
}

TEST(ReserveWhatCanBeHad, NoRoomLeftReservesNothing) {
  LimitedRoom room{0};
  EXPECT_EQ(memory::ReserveWhatCanBeHad(5, room), 0u);
  EXPECT_EQ(room.held, 0u);
}

TEST(ReserveWhatCanBeHad, RaisesOnlyWhenNoRoomAtAllCanBeHad) {
  EXPECT_THROW(memory::ReserveWhatCanBeHad(5, [](std::size_t) { throw std::bad_alloc(); }), std::bad_alloc);
}

}  // namespace
