#include "child_process.h"

#include <fcntl.h>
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

ChildRun RunInDirectory(const std::filesystem::path& program,
                        const std::filesystem::path& workDir) {
  ChildRun run;
  const std::string programPath = program.string();
  const std::string dir = workDir.string();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0)
    return run;
  if (pid == 0) {
    // Child: only async-signal-safe calls until exec.
    if (chdir(dir.c_str()) != 0)
      _exit(126);
    const int out = open(kStdoutFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(kStderrFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
      _exit(126);
    execl(programPath.c_str(), programPath.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakResidentKiB = usage.ru_maxrss;
  run.standardOutput = ReadAndRemove(workDir / kStdoutFile);
  run.standardError = ReadAndRemove(workDir / kStderrFile);
  return run;
}

}  // namespace bench
