/*
 * Starts a program in a chosen working directory, waits for it, and returns its wall time,
 * processor time, peak resident memory, exit code and output. The child's standard output and
 * error go to two files in that directory, which are read back and deleted once the child has
 * exited. CpuRestriction narrows this process's own processor set only for the length of the
 * spawn, so that the child inherits it.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

constexpr char kStdoutFile[] = "bench_stdout.txt";
constexpr char kStderrFile[] = "bench_stderr.txt";

// A missing file gives an empty string, and a failed removal is ignored.
std::string ReadAndRemove(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return text.str();
}

// For example, 2 s and 500000 µs give 2.5.
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// The child inherits the processors this process may use: they are narrowed
// for the spawn and widened again afterwards.
class CpuRestriction {
 public:
  // An empty list leaves the affinity alone; otherwise saved_ keeps the old set for the destructor
  // to restore.
  explicit CpuRestriction(const std::vector<int>& cpus) : active_(!cpus.empty()) {
    if (!active_) return;
    sched_getaffinity(0, sizeof(saved_), &saved_);
    cpu_set_t wanted;
    CPU_ZERO(&wanted);
    for (const int cpu : cpus) CPU_SET(cpu, &wanted);
    sched_setaffinity(0, sizeof(wanted), &wanted);
  }
  ~CpuRestriction() {
    if (active_) sched_setaffinity(0, sizeof(saved_), &saved_);
  }
  CpuRestriction(const CpuRestriction&) = delete;
  CpuRestriction& operator=(const CpuRestriction&) = delete;

 private:
  bool active_;
  cpu_set_t saved_{};
};

}  // namespace

std::vector<int> UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return cpus;
  // Scanning upward from 0 is what makes the list ascending; a failed query gives an empty list.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  }
  return cpus;
}

ChildRun RunInDirectory(const std::filesystem::path& program, const std::filesystem::path& workDir,
                        const std::vector<int>& cpus) {
  ChildRun run;
  const std::string programPath = program.string();
  const std::string dir = workDir.string();
  // Spawned, not forked: a fork copies the page tables of this process,
  // which holds a month of logs' worth of memory by now, and on a virtual
  // machine that copy would be timed as part of the program's run.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The change of directory is queued first, so the relative output file names below are created
  // inside workDir.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, kStdoutFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, kStderrFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char* const argv[] = {const_cast<char*>(programPath.c_str()), nullptr};
  // The clock starts before the spawn, so the spawn's own cost counts as wall time.
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int spawned = 0;
  {
    // This scope ends right after the spawn, so the wait runs with the full processor set again.
    const CpuRestriction restriction(cpus);
    spawned = posix_spawn(&pid, programPath.c_str(), &actions, nullptr, argv, environ);
  }
  posix_spawn_file_actions_destroy(&actions);
  // On a failed spawn, started stays false and exitCode stays -1.
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  // A wait cut short by a signal is retried; usage then holds the child's resource use.
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.started = true;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.processorSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  // On Linux ru_maxrss is counted in kilobytes.
  run.peakResidentKiB = usage.ru_maxrss;
  run.standardOutput = ReadAndRemove(workDir / kStdoutFile);
  run.standardError = ReadAndRemove(workDir / kStderrFile);
  return run;
}

}  // namespace bench
