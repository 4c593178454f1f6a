// Running a few independent pieces of one drawing at the same time.
#pragma once

#include <cstddef>
#include <functional>

namespace chartrender {

// Runs task(0) .. task(count - 1) concurrently, on the calling thread and on
// up to count - 1 worker threads kept for the life of the process: no more
// than one per further processor, fewer when no more threads can be had. A
// call made while another runs, or from inside a task, runs its tasks on the
// calling thread one by one. Returns when all have ended; then rethrows the
// failure of the first task, in task order, that failed.
void RunConcurrently(std::size_t count, const std::function<void(std::size_t)>& task);

// Tells the worker threads that no batch follows soon: those looking for
// one go to sleep at once instead of spinning beside the work that follows.
void LetWorkersRest();

}  // namespace chartrender
