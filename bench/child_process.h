// Runs a program in a directory and measures it: wall and processor time, peak resident memory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  bool started = false;
  int exitCode = -1;              // -1 when the program did not exit normally
  double seconds = 0.0;           // wall time from the start to the exit
  double processorSeconds = 0.0;  // user and system time of the child
  long peakResidentKiB = 0;       // ru_maxrss of the child
  std::string standardOutput;
  std::string standardError;
};

// Starts `program` without parameters in `workDir`, standard output and error captured
// through files in that directory, and waits for it. With `cpus` it may run on those
// processors only (as under taskset), otherwise on those this process may use.
ChildRun RunInDirectory(const std::filesystem::path& program, const std::filesystem::path& workDir,
                        const std::vector<int>& cpus = {});

// The processors this process may run on, in ascending order.
std::vector<int> UsableCpus();

}  // namespace bench
