// Runs a program in a directory with a given environment and collects its
// exit status, standard output and standard error.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the program's standard output goes: a file that is read back, a
// given file (such as /dev/full), or a pipe whose reading end is closed.
struct StandardOutput {
  std::string file;  // empty: the run's own file
  bool brokenPipe = false;
};

// A run that hangs ends with SIGALRM (the alarm outlives exec) and fails.
constexpr unsigned RunTimeLimitSeconds = 120;

// env holds "NAME=value" entries; nothing else is passed. dataLimit, when
// not 0, limits the program's data segment (RLIMIT_DATA) in bytes.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& dir, const std::vector<std::string>& env,
                             const StandardOutput& output = {}, rlim_t dataLimit = 0) {
  std::filesystem::path outPath = dir / ".run_stdout", errPath = dir / ".run_stderr";
  std::vector<std::string> argvText = {program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = env;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  int brokenPipe[2] = {-1, -1};
  if (output.brokenPipe && pipe(brokenPipe) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    int out =
        open(output.file.empty() ? outPath.c_str() : output.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output.brokenPipe) {
      close(brokenPipe[0]);
      out = brokenPipe[1];
    }
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    dup2(out, 1);
    dup2(err, 2);
    dup2(in, 0);
    if (dataLimit != 0) {
      const rlimit limit = {dataLimit, dataLimit};
      if (setrlimit(RLIMIT_DATA, &limit) != 0) _exit(126);
    }
    alarm(RunTimeLimitSeconds);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(126);
  }
  if (output.brokenPipe) {
    close(brokenPipe[0]);
    close(brokenPipe[1]);
  }
  ProgramRun run;
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadWhole(outPath);
  run.err = ReadWhole(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}
