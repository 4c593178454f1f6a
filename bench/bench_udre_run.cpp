// bench_udre_run: cost of a whole QX_UDRE run on a month of hourly logs, against a bare
// std::getline pass over the same files, and of the run with all charts against the run
// that only decodes, on all processors, on three and on one. Prints every figure beside
// its goal.
//
//   bench_udre_run [--dir DIR] [--hours N] [--program PATH] [--mode all|decode|charts]
//                  [--repeat N]
//
// The logs (one message per second, 33-PRN mask, so types 2 to 4 carry the fast corrections,
// with types 6 and 24 among the other seconds) are generated once into DIR/unmonitored
// (every UDREI 14 or 15, so no PRN is monitored and no chart is drawn) and DIR/monitored
// (the same broadcast with UDREIs mostly low) and reused by later runs. Every run is made
// N times (5 unless given); the runs that are compared take turns, and the medians count:
// on a shared virtual machine the speed drifts from minute to minute.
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
#include "udre/epoch_tables.h"

namespace fs = std::filesystem;

namespace {

template <class Cell>
constexpr std::size_t CellBytes(const memory::ColumnTable<Cell>*) {
  return sizeof(Cell);
}

constexpr int kDefaultHours = 720;  // 30 days
constexpr int kRowsPerFile = 3000;  // rows the program reserves per listed log
// A row's slot as the tables store it: a UDREI cell and a PRC cell.
constexpr std::size_t kBytesPerSlot =
    CellBytes(static_cast<udre::TUdreiTable*>(nullptr)) + CellBytes(static_cast<udre::TPrcTable*>(nullptr));
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kOtherMiB = 50.0;          // program, libraries, buffers: peak memory beside the tables
constexpr double kDecodeGoal = 3.0;         // decoding run / bare line reading, wall time
constexpr double kOneCpuChartGoal = 2.0;    // run with charts / decoding run, wall time on one processor
constexpr double kAllCpusChartGoal = 1.5;   // the same on all processors
constexpr double kProcessorTimeGoal = 2.0;  // the same in processor time, on all processors
constexpr char kStampFile[] = "bench.stamp";

struct Arguments {
  fs::path dir = fs::temp_directory_path() / "sbas_udre_bench";
  int hours = kDefaultHours;
  fs::path program;
  bool decode = true;
  bool charts = true;
  int repeat = 5;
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

// The runs of one program in one directory on one set of processors.
struct ProgramRuns {
  std::vector<bench::ChildRun> runs;
  int okLines = 0;
  int bitmaps = 0;
  bool finished = false;
  bool failed = false;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double MedianWall(const ProgramRuns& r) {
  std::vector<double> v;
  for (const bench::ChildRun& run : r.runs) v.push_back(run.seconds);
  return Median(v);
}

double MedianProcessor(const ProgramRuns& r) {
  std::vector<double> v;
  for (const bench::ChildRun& run : r.runs) v.push_back(run.processorSeconds);
  return Median(v);
}

double PeakMiB(const ProgramRuns& r) {
  long peak = 0;
  for (const bench::ChildRun& run : r.runs) peak = std::max(peak, run.peakResidentKiB);
  return peak / 1024.0;
}

int CountOccurrences(const std::string& text, std::string_view what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// One more run of the program in `dir`, charts from an earlier run removed
// first. False once a run has failed; the failed run is kept last.
bool RunOnce(const fs::path& program, const fs::path& dir, const std::vector<int>& cpus,
             ProgramRuns& result) {
  if (result.failed) return false;
  fs::remove_all(dir / "img");
  bench::ChildRun run = bench::RunInDirectory(program, dir, cpus);
  const std::string& out = run.standardOutput;
  result.finished = out.size() >= 30 && out.ends_with("QX_UDRE: Processing finished\r\n");
  result.failed = !run.started || run.exitCode != 0 || !result.finished;
  result.okLines = CountOccurrences(out, " OK\r\n");
  result.bitmaps = 0;
  std::error_code ignored;
  if (fs::is_directory(dir / "img"))
    for (const auto& file : fs::directory_iterator(dir / "img", ignored))
      result.bitmaps += file.path().extension() == ".bmp";
  result.runs.push_back(std::move(run));
  return !result.failed;
}

bool ReportFailure(const char* what, const ProgramRuns& r) {
  if (!r.failed) return false;
  const bench::ChildRun& run = r.runs.back();
  std::printf("  %s FAILED: %s, exit code %d\n", what,
              run.started ? "no \"QX_UDRE: Processing finished\" line" : "could not start", run.exitCode);
  const std::string& out = run.standardOutput;
  std::printf("  last output: %s\n", out.substr(out.size() > 200 ? out.size() - 200 : 0).c_str());
  if (!run.standardError.empty()) std::printf("  standard error: %.400s\n", run.standardError.c_str());
  return true;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

std::string CpuList(const std::vector<int>& cpus) {
  std::string list;
  for (std::size_t i = 0; i < cpus.size(); ++i) {
    std::size_t last = i;
    while (last + 1 < cpus.size() && cpus[last + 1] == cpus[last] + 1) ++last;
    if (!list.empty()) list += ',';
    list += std::to_string(cpus[i]);
    if (last > i) list += '-' + std::to_string(cpus[last]);
    i = last;
  }
  return list;
}

double StoredTablesMiB(const Arguments& args, int prnCount) {
  return double(args.hours) * kRowsPerFile * prnCount * kBytesPerSlot / kMiB;
}

void ReportMemory(const char* what, double peak, const Arguments& args, int prnCount) {
  const double limit = StoredTablesMiB(args, prnCount) + kOtherMiB;
  std::printf("  peak memory, %-13s %8.1f MiB   limit tables + %.0f MiB = %.1f MiB   %s\n", what, peak,
              kOtherMiB, limit, Verdict(peak <= limit));
}

// The decoding run against a bare line-reading loop, taking turns; the
// first loop warms the page cache, as the program's own first pass does.
bool BenchDecoding(const Arguments& args, const fs::path& program, int prnCount) {
  std::printf("\nDecoding only (no PRN monitored), against bare line reading; medians of %d\n", args.repeat);
  const fs::path dir = args.dir / "unmonitored";
  BareLineReading(dir);
  std::vector<double> bare;
  LineCount count;
  ProgramRuns decoding;
  for (int i = 0; i < args.repeat; ++i) {
    count = BareLineReading(dir);
    bare.push_back(count.seconds);
    if (!RunOnce(program, dir, {}, decoding)) break;
  }
  if (ReportFailure("decoding run", decoding)) return false;
  const double ratio = MedianWall(decoding) / Median(bare);
  std::printf("  bare std::getline loop    wall %7.3f s                      (%ld lines, %.1f MiB)\n",
              Median(bare), count.lines, count.bytes / kMiB);
  std::printf(
      "  QX_UDRE decoding only     wall %7.3f s   processor %7.3f s   ratio %.2f   goal <= %.0f   %s\n",
      MedianWall(decoding), MedianProcessor(decoding), ratio, kDecodeGoal, Verdict(ratio <= kDecodeGoal));
  std::printf("  stored tables             %8.1f MiB (%d x %d rows x %d PRNs x %zu bytes a slot)\n",
              StoredTablesMiB(args, prnCount), args.hours, kRowsPerFile, prnCount, kBytesPerSlot);
  ReportMemory("decoding", PeakMiB(decoding), args, prnCount);
  if (decoding.okLines != 0)
    std::printf("  note: %d PRN lines in a run without monitored PRNs\n", decoding.okLines);
  return true;
}

struct CpuSet {
  std::string name;
  std::vector<int> cpus;  // empty: all this process may use
  ProgramRuns decoding, charts;
};

void PrintPair(const CpuSet& set) {
  std::printf("  %-22s decoding   wall %7.3f s   processor %7.3f s\n", set.name.c_str(),
              MedianWall(set.decoding), MedianProcessor(set.decoding));
  std::printf("  %-22s all charts wall %7.3f s   processor %7.3f s   (%d PRN lines, %d bitmaps)\n", "",
              MedianWall(set.charts), MedianProcessor(set.charts), set.charts.okLines, set.charts.bitmaps);
}

void PrintRatio(const char* what, double ratio, double goal) {
  std::printf("  %-58s ratio %.2f   goal <= %.1f   %s\n", what, ratio, goal, Verdict(ratio <= goal));
}

// Decoding only and all charts, on all processors, on three and on one,
// every run taking its turn with the others.
bool BenchCharts(const Arguments& args, const fs::path& program, int prnCount) {
  const std::vector<int> usable = bench::UsableCpus();
  std::vector<CpuSet> sets;
  sets.push_back({"all " + std::to_string(usable.size()) + " processors", {}, {}, {}});
  if (usable.size() > 3) {
    const std::vector<int> three(usable.begin(), usable.begin() + 3);
    sets.push_back({"processors " + CpuList(three), three, {}, {}});
  }
  if (usable.size() > 1) sets.push_back({"processor " + CpuList({usable[0]}), {usable[0]}, {}, {}});
  std::printf("\nAll charts (PRNs monitored) against decoding only (the same month); medians of %d\n",
              args.repeat);
  for (int i = 0; i < args.repeat; ++i) {
    for (CpuSet& set : sets) {
      RunOnce(program, args.dir / "unmonitored", set.cpus, set.decoding);
      RunOnce(program, args.dir / "monitored", set.cpus, set.charts);
    }
  }
  bool failed = false;
  for (const CpuSet& set : sets) {
    failed |= ReportFailure("decoding run", set.decoding);
    failed |= ReportFailure("chart run", set.charts);
  }
  if (failed) return false;
  for (const CpuSet& set : sets) PrintPair(set);
  const CpuSet& all = sets.front();
  PrintRatio("all processors: all charts / decoding, wall", MedianWall(all.charts) / MedianWall(all.decoding),
             kAllCpusChartGoal);
  PrintRatio("all processors: all charts / decoding, processor time",
             MedianProcessor(all.charts) / MedianProcessor(all.decoding), kProcessorTimeGoal);
  if (sets.size() > 1) {
    const CpuSet& one = sets.back();
    PrintRatio((one.name + ": all charts / decoding, wall").c_str(),
               MedianWall(one.charts) / MedianWall(one.decoding), kOneCpuChartGoal);
  }
  if (sets.size() > 2) {
    const CpuSet &three = sets[1], &one = sets[2];
    PrintRatio("three processors against one: decoding, wall",
               MedianWall(three.decoding) / MedianWall(one.decoding), 1.0);
    PrintRatio("three processors against one: all charts, wall",
               MedianWall(three.charts) / MedianWall(one.charts), 1.0);
  }
  ReportMemory("all charts", PeakMiB(all.charts), args, prnCount);
  return true;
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

  bool ok = true;
  if (args.decode) ok = BenchDecoding(args, program, prnCount);
  if (args.charts && ok) ok = BenchCharts(args, program, prnCount);
  return ok ? 0 : 1;
}
