// trellmon's start-up around a probe: the same static start-up and main,
// with the run-time's counters written at the start of main, after the run,
// and after the static shut-down (by an object built before and destroyed
// after every other static object).
#include <cstdio>
#include <string>

#include "trellmon_constants.h"
#include "trellmon_frame.h"
#include "trellmon_startup.h"

namespace {

void Line(const std::string& text) {
  std::fputs((text + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string Counters() {
  return "initialised " + std::to_string(mclRuntimeInitializeCount()) + " terminated " +
         std::to_string(mclRuntimeTerminateCount()) + " open files " + std::to_string(mclOpenFileCount());
}

struct Probe {
  Probe() { atStart = Counters(); }
  ~Probe() {
    Line("before static start-up: " + atStart);
    std::string counts;
    for (int count : TrellmonConstantsReleaseCounts()) counts += std::to_string(count);
    Line("after static shut-down: " + Counters() + " references " +
         std::to_string(mclLibraryReferenceCount()) + " release counts " + counts + " live arrays " +
         std::to_string(mclLiveArrayCount()));
  }
  std::string atStart;
} probe __attribute__((init_priority(900)));

}  // namespace

int main(int argc, char** argv) {
  Line("main: " + Counters() + " references " + std::to_string(mclLibraryReferenceCount()));
  int status = RunWithFigures(argc, argv, mlxTrellmon, 0, &MainInfo);
  Line("after run: " + Counters() + " status " + std::to_string(status));
  return status;
}
