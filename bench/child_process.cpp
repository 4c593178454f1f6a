#include "child_process.h"

#include <fcntl.h>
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

std::string ReadAndRemove(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return text.str();
}

}  // namespace

ChildRun RunInDirectory(const std::filesystem::path& program, const std::filesystem::path& workDir) {
  ChildRun run;
  const std::string programPath = program.string();
  const std::string dir = workDir.string();
  // Spawned, not forked: a fork copies the page tables of this process,
  // which holds a month of logs' worth of memory by now, and on a virtual
  // machine that copy would be timed as part of the program's run.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, kStdoutFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, kStderrFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char* const argv[] = {const_cast<char*>(programPath.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, programPath.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.started = true;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakResidentKiB = usage.ru_maxrss;
  run.standardOutput = ReadAndRemove(workDir / kStdoutFile);
  run.standardError = ReadAndRemove(workDir / kStderrFile);
  return run;
}

}  // namespace bench
