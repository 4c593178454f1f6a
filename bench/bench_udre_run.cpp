// bench_udre_run: cost of a whole QX_UDRE run on a month of hourly logs, against a bare
// std::getline pass over the same files, and of the run with all charts against the run
// that only decodes. Prints the figures side by side with their goals.
//
//   bench_udre_run [--dir DIR] [--hours N] [--program PATH] [--mode all|decode|charts]
//                  [--repeat N]
//
// The logs (one message per second, 33-PRN mask, so types 2 to 4 carry the fast corrections,
// with types 6 and 24 among the other seconds) are generated once into DIR/unmonitored
// (every UDREI 14 or 15, so no PRN is monitored and no chart is drawn) and DIR/monitored
// (the same broadcast with UDREIs mostly low) and reused by later runs. The runs that are
// compared take turns (bare loop and decoding run; decoding run and chart run), and the
// fastest of each is kept: on a shared virtual machine the speed drifts from minute to minute.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "loggen/log_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultHours = 720;      // 30 days
constexpr int kRowsPerFile = 3000;      // rows the program reserves per listed log
constexpr double kBytesPerSlot = 12.0;  // a UDREI (4 bytes) and a PRC (8 bytes)
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kDecodeGoal = 3.0;  // whole run / bare line reading
constexpr double kChartGoal = 2.0;   // run with charts / decoding-only run
constexpr char kStampFile[] = "bench.stamp";

struct Arguments {
  fs::path dir = fs::temp_directory_path() / "sbas_udre_bench";
  int hours = kDefaultHours;
  fs::path program;
  bool decode = true;
  bool charts = true;
  int repeat = 1;
};

[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr,
               "bench_udre_run: %s\nusage: bench_udre_run [--dir DIR] [--hours N] [--program PATH] "
               "[--mode all|decode|charts] [--repeat N]\n",
               problem.c_str());
  std::exit(2);
}

int PositiveNumber(std::string_view text, const char* option) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1)
    Usage(std::string(option) + " needs a positive number");
  return value;
}

fs::path OwnDirectory() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path();
}

Arguments ParseArguments(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg != "--dir" && arg != "--hours" && arg != "--program" && arg != "--repeat" && arg != "--mode")
      Usage("unknown option " + std::string(arg));
    if (i + 1 >= argc) Usage("missing value after " + std::string(arg));
    const std::string_view value = argv[++i];
    if (arg == "--dir") args.dir = value;
    else if (arg == "--hours") args.hours = PositiveNumber(value, "--hours");
    else if (arg == "--program") args.program = value;
    else if (arg == "--repeat") args.repeat = PositiveNumber(value, "--repeat");
    else if (arg == "--mode") {
      if (value != "all" && value != "decode" && value != "charts") Usage("unknown mode");
      args.decode = value != "charts";
      args.charts = value != "decode";
    }
  }
  if (args.program.empty()) args.program = OwnDirectory() / "QX_UDRE";
  return args;
}

loggen::HourlyLogOptions MonthOfLogs(int hours, bool noMonitoredPrn) {
  loggen::HourlyLogOptions options;
  options.fileCount = hours;
  options.secondsPerFile = 3600;
  options.messages.start = {2024, 3, 1, 0, 0, 0};
  options.messages.seed = 2024;
  options.messages.noMonitoredPrn = noMonitoredPrn;
  options.messages.spareTypes.push_back(24);  // every row-starting type: 2, 3, 4, 6 and 24
  return options;
}

std::string Stamp(const loggen::HourlyLogOptions& options) {
  std::ostringstream stamp;
  stamp << "logs " << options.fileCount << " x " << options.secondsPerFile << " s, "
        << options.messages.mask.size() << " PRNs, seed " << options.messages.seed
        << (options.messages.noMonitoredPrn ? ", none monitored" : ", monitored")
        << ", types 2-4, 6, 24, format 2\n";
  return stamp.str();
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Generates the logs unless the directory already holds this very set.
void EnsureLogs(const fs::path& dir, const loggen::HourlyLogOptions& options) {
  const std::string stamp = Stamp(options);
  if (fs::exists(dir / "downloaded.lst") && ReadText(dir / kStampFile) == stamp) {
    std::printf("  %-44s reused\n", dir.c_str());
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  fs::remove(dir / kStampFile);
  loggen::WriteHourlyLogs(dir, options);
  std::ofstream(dir / kStampFile) << stamp;
  std::printf("  %-44s generated in %.1f s\n", dir.c_str(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

struct LineCount {
  long lines = 0;
  long bytes = 0;
  double seconds = 0.0;
};

// The floor of any reading program: every line of every listed log through std::getline.
LineCount BareLineReading(const fs::path& dir) {
  const auto start = std::chrono::steady_clock::now();
  LineCount count;
  std::ifstream list(dir / "downloaded.lst");
  std::string entry, line;
  while (std::getline(list, entry)) {
    std::ifstream log(dir / entry);
    while (std::getline(log, line)) {
      ++count.lines;
      count.bytes += static_cast<long>(line.size());
    }
  }
  count.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return count;
}

struct ProgramRun {
  bench::ChildRun best;
  int okLines = 0;
  int bitmaps = 0;
  bool finished = false;
};

int CountOccurrences(const std::string& text, std::string_view what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// One run of the program in `dir`, charts from an earlier run removed first;
// kept in `result` when it is the first or the fastest so far. False once a
// run has failed.
bool RunOnce(const fs::path& program, const fs::path& dir, bool first, ProgramRun& result) {
  fs::remove_all(dir / "img");
  bench::ChildRun run = bench::RunInDirectory(program, dir);
  if (first || run.seconds < result.best.seconds) result.best = std::move(run);
  return result.best.started && result.best.exitCode == 0;
}

// The console lines and bitmaps of the kept run (the bitmaps are those of
// the last run, which wrote the same files).
void Summarize(const fs::path& dir, ProgramRun& result) {
  const std::string& out = result.best.standardOutput;
  result.okLines = CountOccurrences(out, " OK\r\n");
  result.finished = out.size() >= 30 && out.ends_with("QX_UDRE: Processing finished\r\n");
  std::error_code ignored;
  if (fs::is_directory(dir / "img"))
    for (const auto& file : fs::directory_iterator(dir / "img", ignored))
      result.bitmaps += file.path().extension() == ".bmp";
}

// The runs without and with charts, `repeat` times each and taking turns,
// so that a machine whose speed drifts (a shared virtual machine) slows both
// alike; the fastest of each is kept.
std::pair<ProgramRun, ProgramRun> RunInTurns(const fs::path& program, const fs::path& without,
                                             const fs::path& with, int repeat) {
  std::pair<ProgramRun, ProgramRun> result;
  for (int i = 0; i < repeat; ++i) {
    if (!RunOnce(program, without, i == 0, result.first) || !RunOnce(program, with, i == 0, result.second))
      break;
  }
  Summarize(without, result.first);
  Summarize(with, result.second);
  return result;
}

bool ReportFailure(const char* what, const ProgramRun& run) {
  if (run.best.started && run.best.exitCode == 0 && run.finished) return false;
  std::printf("  %s FAILED: %s, exit code %d\n", what,
              run.best.started ? "no \"QX_UDRE: Processing finished\" line" : "could not start",
              run.best.exitCode);
  const std::string& out = run.best.standardOutput;
  std::printf("  last output: %s\n", out.substr(out.size() > 200 ? out.size() - 200 : 0).c_str());
  if (!run.best.standardError.empty())
    std::printf("  standard error: %.400s\n", run.best.standardError.c_str());
  return true;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// The decoding run against a bare line-reading loop, and its peak memory.
void ReportDecoding(const Arguments& args, const ProgramRun& decoding, const LineCount& bare, int prnCount) {
  const double ratio = decoding.best.seconds / bare.seconds;
  const double reserved = double(args.hours) * kRowsPerFile * prnCount * kBytesPerSlot / kMiB;
  const double peak = decoding.best.peakResidentKiB / 1024.0;
  const double limit = 1.5 * reserved + 50.0;
  std::printf("  bare std::getline loop    %8.3f s   (%ld lines, %.1f MiB)\n", bare.seconds, bare.lines,
              bare.bytes / kMiB);
  std::printf("  QX_UDRE whole run         %8.3f s   ratio %.2f   goal <= %.0f   %s\n", decoding.best.seconds,
              ratio, kDecodeGoal, Verdict(ratio <= kDecodeGoal));
  std::printf(
      "  peak memory               %8.1f MiB against reserved tables %.1f MiB "
      "(%d x %d rows x %d PRNs x 12 bytes)\n",
      peak, reserved, args.hours, kRowsPerFile, prnCount);
  std::printf("                                         limit 1.5 x tables + 50 MiB = %.1f MiB   %s\n", limit,
              Verdict(peak <= limit));
  if (decoding.okLines != 0)
    std::printf("  note: %d PRN lines in a run without monitored PRNs\n", decoding.okLines);
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments args = ParseArguments(argc, argv);
  const fs::path program = fs::absolute(args.program);
  const auto quiet = MonthOfLogs(args.hours, true);
  const auto monitored = MonthOfLogs(args.hours, false);
  const int prnCount = static_cast<int>(quiet.messages.mask.size());

  if (access(program.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "bench_udre_run: %s is not an executable program (build it, or give --program)\n",
                 program.c_str());
    return 1;
  }

  std::printf("UDRE run benchmark: %d hourly logs, one message per second, %d-PRN mask\n", args.hours,
              prnCount);
  std::printf("program: %s\nlogs:\n", program.c_str());
  try {
    EnsureLogs(args.dir / "unmonitored", quiet);
    if (args.charts) EnsureLogs(args.dir / "monitored", monitored);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_udre_run: cannot write the logs: %s\n", error.what());
    return 1;
  }

  bool failed = false;
  if (args.decode) {
    std::printf("\nWhole run without charts (no PRN monitored)\n");
    // The bare loop and the program take turns, so that a machine whose
    // speed drifts slows both alike; the first loop warms the page cache, as
    // the program's own first pass does.
    const fs::path dir = args.dir / "unmonitored";
    BareLineReading(dir);
    LineCount bare;
    ProgramRun decoding;
    for (int i = 0; i < std::max(args.repeat, 3); ++i) {
      const LineCount next = BareLineReading(dir);
      if (i == 0 || next.seconds < bare.seconds) bare = next;
      if (i < args.repeat && !RunOnce(program, dir, i == 0, decoding)) break;
    }
    Summarize(dir, decoding);
    failed |= ReportFailure("decoding run", decoding);
    if (!failed) ReportDecoding(args, decoding, bare, prnCount);
  }

  if (args.charts && !failed) {
    std::printf("\nWhole run with all charts (the same month, PRNs monitored)\n");
    const auto [without, charting] =
        RunInTurns(program, args.dir / "unmonitored", args.dir / "monitored", args.repeat);
    failed |= ReportFailure("decoding run", without);
    failed |= ReportFailure("chart run", charting);
    if (!failed) {
      const double ratio = charting.best.seconds / without.best.seconds;
      std::printf("  decoding only             %8.3f s   (run in turns with the next)\n",
                  without.best.seconds);
      std::printf("  with all charts           %8.3f s   ratio %.2f   goal <= %.0f   %s\n",
                  charting.best.seconds, ratio, kChartGoal, Verdict(ratio <= kChartGoal));
      std::printf("  charts                    %8d PRN lines, %d bitmaps, peak memory %.1f MiB\n",
                  charting.okLines, charting.bitmaps, charting.best.peakResidentKiB / 1024.0);
    }
  }
  return failed ? 1 : 0;
}
