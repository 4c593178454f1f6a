// Runs a program in a directory and measures it: wall time and peak resident memory.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

struct ChildRun {
  bool started = false;
  int exitCode = -1;         // -1 when the program did not exit normally
  double seconds = 0.0;      // wall time from fork to exit
  long peakResidentKiB = 0;  // ru_maxrss of the child
  std::string standardOutput;
  std::string standardError;
};

// Starts `program` without parameters in `workDir`, standard output and error captured
// through files in that directory, and waits for it.
ChildRun RunInDirectory(const std::filesystem::path& program, const std::filesystem::path& workDir);

}  // namespace bench
