// Prints how long trellmon takes to chart and print gap tables, as whole
// runs without a display: one record (start-up, one chart, the JPEG), a year
// of hourly records with gaps of all 30 message types, and a million records,
// then the year's and the million records' figures against their goals.
//   bench_gap_chart [--repeat N] [--program path/to/trellmon]
// The runs take turns and the median of each counts, because the speed of a
// shared machine drifts from minute to minute. The tables are written under
// a temporary directory (about 90 MB for the million records) and removed.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace fs = std::filesystem;

namespace {

struct Table {
  const char* name;
  long records;
  double first_day, days;  // the records spread evenly over these days
  // Goals of the run on this table; 0 where there is none.
  double wall_goal_s = 0, processor_goal_s = 0, peak_goal_mb = 0;
};

// Gaps of every type in about one record of ten: 1 to 600 seconds, from a
// fixed sequence so that every run charts the same table.
void WriteGapTable(const fs::path& path, const Table& table) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  static const int kGaps[] = {1, 2, 3, 5, 10, 30, 60, 120, 300, 600};
  unsigned state = 12345;
  for (long i = 0; i < table.records; ++i) {
    std::fprintf(out, "120 %.6f", table.first_day + table.days * static_cast<double>(i) / table.records);
    for (int type = 0; type < 30; ++type) {
      state = state * 1664525u + 1013904223u;
      const int gap = (state >> 24) % 10 == 0 ? kGaps[(state >> 16) % 10] : 0;
      std::fprintf(out, " %d", gap);
    }
    std::fputc('\n', out);
  }
  std::fclose(out);
}

// The gap extractor's stand-in: the table is in place already.
void WriteExtractor(const fs::path& dir) {
  const fs::path script = dir / "dremkastor.exe";
  std::ofstream(script) << "#!/bin/sh\nexit 0\n";
  fs::permissions(script, fs::perms::owner_all);
}

fs::path OwnDirectory() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct Figures {
  std::vector<double> wall, processor, peak_mib;
};

}  // namespace

int main(int argc, char** argv) {
  int repeat = 5;
  fs::path program = OwnDirectory() / "trellmon";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--program") program = argv[i + 1];
  }
  if (!fs::exists(program)) {
    std::fprintf(stderr, "no program %s\n", program.c_str());
    return 1;
  }
  // Without a display trellmon draws the chart off screen, prints it and ends.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  const Table tables[] = {{"one record", 1, 61.5, 0},
                          {"a year, 8,760 hourly records, 30 types", 8760, 1, 365, 0.5, 1.0},
                          {"a million records, 30 types", 1000000, 1, 365, 5.0, 0, 500}};
  const fs::path top = fs::temp_directory_path() / ("bench_gap_chart." + std::to_string(getpid()));
  std::vector<fs::path> dirs;
  for (const Table& table : tables) {
    dirs.push_back(top / std::to_string(dirs.size()));
    fs::create_directories(dirs.back());
    WriteGapTable(dirs.back() / "gaps.txt", table);
    WriteExtractor(dirs.back());
  }
  const std::string path = getenv("PATH") ? getenv("PATH") : "";

  std::vector<Figures> figures(std::size(tables));
  for (int run = 0; run < repeat; ++run) {
    for (std::size_t k = 0; k < std::size(tables); ++k) {
      setenv("PATH", (dirs[k].string() + ":" + path).c_str(), 1);
      for (const fs::directory_entry& e : fs::directory_iterator(dirs[k])) {
        if (e.path().extension() == ".jpg") fs::remove(e.path());
      }
      const bench::ChildRun r = bench::RunInDirectory(program, dirs[k]);
      if (!r.started || r.exitCode != 0) {
        std::fprintf(stderr, "%s: run failed (exit %d): %s\n", tables[k].name, r.exitCode,
                     r.standardError.c_str());
        fs::remove_all(top);
        return 1;
      }
      figures[k].wall.push_back(r.seconds);
      figures[k].processor.push_back(r.processorSeconds);
      figures[k].peak_mib.push_back(r.peakResidentKiB / 1024.0);
    }
  }
  fs::remove_all(top);

  std::printf("trellmon without a display, medians of %d runs in turns:\n", repeat);
  std::printf("%-42s %9s %11s %9s\n", "gap table", "wall s", "processor s", "peak MiB");
  for (std::size_t k = 0; k < std::size(tables); ++k) {
    std::printf("%-42s %9.3f %11.3f %9.1f\n", tables[k].name, Median(figures[k].wall),
                Median(figures[k].processor), Median(figures[k].peak_mib));
  }
  std::printf("\ngoals:\n");
  const auto check = [](const char* table, const char* what, double value, double goal, const char* unit) {
    if (goal <= 0) return;
    std::printf("  %-42s %-15s %9.3f %s   goal <= %g %s   %s\n", table, what, value, unit, goal, unit,
                value <= goal ? "met" : "MISSED");
  };
  for (std::size_t k = 0; k < std::size(tables); ++k) {
    const Table& t = tables[k];
    check(t.name, "wall", Median(figures[k].wall), t.wall_goal_s, "s");
    check(t.name, "processor", Median(figures[k].processor), t.processor_goal_s, "s");
    check(t.name, "peak memory", Median(figures[k].peak_mib) * 1024 * 1024 / 1e6, t.peak_goal_mb, "MB");
  }
  return 0;
}
