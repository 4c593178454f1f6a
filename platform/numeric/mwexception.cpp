/*
 * Writes the two-line report of a failure. The lines are built first, then written with SIGPIPE
 * blocked on this thread, so a closed reader shows up as a failed write. Once standard output
 * fails, each remaining line goes to standard error.
 */
#include "mwexception.h"

#include <signal.h>

#include <cstdio>
#include <ctime>
#include <string>

const std::string& mwException::File() const {
  // A function-local constant lets File return a reference even when no file was given.
  static const std::string none;
  return file_ ? *file_ : none;
}

namespace {

// While it lives, a write to a broken pipe fails with EPIPE instead of
// ending the program; a SIGPIPE it caused is taken back afterwards.
class BrokenPipeHeld {
 public:
  BrokenPipeHeld() {
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previousMask_);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~BrokenPipeHeld() {
    const timespec noWait = {0, 0};
    // The writes' SIGPIPEs are taken back only when none was pending before, so a pending one from
    // earlier stays for the program. The zero timeout makes each wait return at once.
    if (!wasPending_)
      while (sigtimedwait(&pipeSignal_, nullptr, &noWait) == SIGPIPE) {
      }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
  }
  BrokenPipeHeld(const BrokenPipeHeld&) = delete;
  BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

 private:
  sigset_t pipeSignal_;
  sigset_t previousMask_;
  bool wasPending_ = false;
};

bool WriteFlushed(std::FILE* stream, const std::string& line) {
  // Flushing each line makes a full or closed standard output fail here, not later at exit.
  return std::fputs(line.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

}  // namespace

void mclWriteExceptionReport(const mwException& error) {
  std::string first = "Exception!  File: ";
  first += error.HasFile() ? error.File() : std::string("No File Info.");
  first += ", Line: " + std::to_string(error.Line()) + "\n";
  const std::string second = "    " + error.Message() + "\n";
  BrokenPipeHeld held;
  bool toStandardOutput = true;
  const std::string* const lines[] = {&first, &second};
  for (const std::string* line : lines) {
    if (toStandardOutput && WriteFlushed(stdout, *line)) continue;
    toStandardOutput = false;
    WriteFlushed(stderr, *line);
  }
}

void mclReportCurrentException() {
  try {
    throw;
  } catch (const mwException& error) {
    mwException copy = error;  // the base type, as the report reads it
    mclWriteExceptionReport(copy);
  } catch (const std::exception& failure) {
    mclWriteExceptionReport(mwException(failure.what()));
  } catch (...) {
    mclWriteExceptionReport(mwException("Unknown error."));
  }
}
