/*
 * Checks RunConcurrently(count, task). It must call the task once for each index, wait for all of
 * them, and rethrow the failure of the lowest failing index without stopping other tasks. It must
 * also work across repeated batches, after LetWorkersRest, and when called from inside a task.
 */
#include "concurrent_tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using chartrender::RunConcurrently;

TEST(ConcurrentTasks, RunEveryTaskOnceAndRethrowTheFirstFailureInTaskOrder) {
  for (int round = 0; round < 20; ++round) {            // the workers are reused from round to round
    if (round % 3 == 2) chartrender::LetWorkersRest();  // then they sleep until the next batch
    // The counters are atomic because tasks increment them from different threads.
    std::vector<std::atomic<int>> runs(12);
    RunConcurrently(runs.size(), [&](std::size_t k) { ++runs[k]; });
    for (std::size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k].load(), 1) << round << " " << k;
  }
  std::atomic<int> ran{0};
  try {
    RunConcurrently(8, [&](std::size_t k) {
      ++ran;
      // Tasks 3 and 6 both fail. Whichever fails first in time, the rethrown error must be task
      // 3's.
      if (k == 3 || k == 6) throw std::runtime_error("task " + std::to_string(k));
    });
    FAIL() << "no failure came back";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "task 3");
  }
  EXPECT_EQ(ran.load(), 8);  // a failure stops no other task
}

TEST(ConcurrentTasks, ACallFromInsideATaskRunsItsTasks) {
  std::vector<std::atomic<int>> inner(4 * 5);
  RunConcurrently(
      4, [&](std::size_t outer) { RunConcurrently(5, [&](std::size_t k) { ++inner[outer * 5 + k]; }); });
  for (std::size_t k = 0; k < inner.size(); ++k) EXPECT_EQ(inner[k].load(), 1) << k;
}
