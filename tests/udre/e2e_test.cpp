// Runs QX_UDRE and QX_UDRE2 in a temporary directory on real files and
// compares the exact console bytes and the exit code.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "image_files.h"
#include "message_builder.h"
#include "temp_dir.h"

namespace {

using udre_test::LogLine;
using udre_test::MaskMessage;
using udre_test::MessageBits;
using udre_test::PrnRange;
using udre_test::ReadWholeFile;
using udre_test::TempDir;

// ---------------------------------------------------------------------------
// The output stage, in one place: "QX_UDRE: PRN n OK" per monitored PRN in
// mask order, then "QX_UDRE: Processing finished" and exit code 0.
std::vector<std::string> ChartStageLines(const std::vector<int>& monitored_prns) {
  // Lines follow the order of monitored_prns as given, so callers pass PRNs in mask order; an
  // empty vector yields only the finished line, which is the shape of NoPrnMonitored-style runs
  // that chart nothing.
  std::vector<std::string> lines;
  for (int prn : monitored_prns) lines.push_back("QX_UDRE: PRN " + std::to_string(prn) + " OK");
  lines.push_back("QX_UDRE: Processing finished");
  return lines;
}
// The exit code after the output stage, whichever PRNs it charted.
constexpr int kChartStageExitCode = 0;
// ---------------------------------------------------------------------------

// PRNs of prn130_with_mask.ems's mask (1 to 32) whose rows in the two
// fixture logs hold a UDREI below 14.
const std::vector<int> kPrn130Monitored = {5, 10, 13, 15, 18, 22, 23, 24, 27, 32};

// Every run starts with a line holding a lone space; cases where downloaded.lst itself cannot be
// opened expect only kFileNotFound, without this line or kReadingInput.
const std::string kStart = " ";
const std::string kReadingInput = "QX_UDRE: Reading input file(s)...";
const std::string kNoData = "ERROR: No input data available";
const std::string kProcessing = "QX_UDRE: Processing data...";
const std::string kFinished = "QX_UDRE: Processing finished";
const std::string kFileNotFound = "ERROR: File not found, processing aborted";
const std::string kAborted = "ERROR: Processing aborted";

// n counts from 1 and count is the number of log entries, not of list lines: in
// NoDataMarkerBetweenLogs three list lines give "Reading file 1 / 2" and "2 / 2", because the
// marker line is no log.
std::string ReadingFile(int n, int count) {
  return "QX_UDRE: Reading file " + std::to_string(n) + " / " + std::to_string(count);
}

// UDRE_TEST_DATA_DIR is a path supplied to the build; the file is read whole as bytes.
std::string Fixture(const std::string& name) {
  return ReadWholeFile(std::string(UDRE_TEST_DATA_DIR) + "/" + name);
}
// Both fixtures are loaded once, at static initialization, before any test runs; kWithMask's first
// line alone also serves as a log without rows and as the start of huge_binary_type.
const std::string kWithMask = Fixture("prn130_with_mask.ems");
const std::string kWithoutMask = Fixture("prn130_without_mask.ems");

// Each line, the last one included, ends in "\r\n", so the expected output uses CRLF line ends
// throughout; an empty vector gives an empty string, as the parameter cases expect.
std::string ConsoleBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// lines is taken by value, so calls can nest, as Join(Join(start, ...), ChartStageLines(...))
// does, without altering their arguments.
std::vector<std::string> Join(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// exit_code stays -1 when the program did not exit normally, for example when SIGALRM or SIGINT
// ended it; end_signal is 0 when it did exit.
struct RunResult {
  std::string out;
  std::string err;
  int exit_code = -1;
  int end_signal = 0;  // the signal that ended the program, if one did
};

// Passed to alarm in the child, so a hanging run is ended by SIGALRM and reports exit code -1.
constexpr unsigned kRunTimeLimitSeconds = 120;

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ under the address sanitizer; Clang reports it through
// __has_feature, and a compiler with neither counts as not sanitized.
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// Starts the program in `dir` with the arguments and collects both streams.
// while_running, when given, is called with the program's process id once
// it has started.
// address_space, when not 0, limits the program's address space (RLIMIT_AS).
RunResult RunProgram(const std::string& program, const std::filesystem::path& dir,
                     const std::vector<std::string>& args = {}, const char* stdout_file = nullptr,
                     const std::function<void(pid_t)>& while_running = {}, rlim_t address_space = 0) {
  // Both pipes are made before the fork so the child inherits the write ends and the parent keeps
  // the read ends.
  int out_pipe[2], err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child == 0) {
    if (stdout_file != nullptr) {
      // No O_CREAT is given, so stdout_file must already exist, as /dev/full does for the console
      // test.
      const int fd = ::open(stdout_file, O_WRONLY);
      ::dup2(fd, 1);
    } else {
      ::dup2(out_pipe[1], 1);
    }
    ::dup2(err_pipe[1], 2);
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    // The program resolves downloaded.lst, the logs and img against its working directory, so it
    // must run inside dir; a failed chdir ends the child with 126 rather than running it
    // elsewhere.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    // The limit is set in the child after the fork, so only the program is bound; soft and hard
    // limits are both set to the same value.
    const rlimit limit = {address_space, address_space};
    if (address_space != 0 && ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    // A run that hangs ends with SIGALRM (the alarm outlives exec) and fails.
    ::alarm(kRunTimeLimitSeconds);
    // argv[0] is the program path and the vector ends with a null pointer as execv requires;
    // const_cast is needed because execv takes non-const char pointers.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  // The callback runs before either pipe is read, so while it waits the program's output collects
  // in the pipe buffers.
  if (while_running) while_running(child);
  RunResult result;
  // Both read ends are polled together so the program never blocks on a full stderr pipe while the
  // test waits on stdout, or the other way round.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_streams = 2;
  // The loop ends only when both streams reach end of file or fail, that is, once every holder of
  // the write ends has closed them, normally when the program exits.
  while (open_streams > 0) {
    // A poll failure stops reading; waitpid below still collects the child, and whatever was read
    // so far is returned.
    if (::poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      // A read of 0 is end of file and a negative one an error; either closes the stream, and
      // setting the fd to -1 makes poll ignore that entry from then on.
      if (got <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_streams;
      } else {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // For a run ended by a signal, exit_code is -1 and end_signal holds the signal; for a normal
  // exit, end_signal is 0.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.end_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

struct File {
  std::string name;
  std::string bytes;
};

// A file that is not a regular one: a FIFO when link_to is empty, else a
// symbolic link to link_to.
struct SpecialFile {
  // The name is relative to the run's directory; an empty link_to selects a FIFO, made with mkfifo
  // in CheckRun.
  std::string name;
  std::string link_to;
};

// Cases before the last fill these fields positionally, so their order matters: list, logs,
// expected, exit_code, args, img_made, specials, diagnosis, address_space.
struct RunCase {
  std::string name;
  std::optional<std::string> list;  // "downloaded.lst", none when nullopt
  std::vector<File> logs;
  std::vector<std::string> expected;
  int exit_code;
  std::vector<std::string> args = {};
  // Whether the img directory must exist after the run; false for runs expected to stop before
  // charting.
  bool img_made = true;
  std::vector<SpecialFile> specials = {};
  // When set, standard error must equal it byte for byte; when unset, standard error is not
  // checked.
  std::optional<std::string> diagnosis = std::nullopt;  // all of standard error
  rlim_t address_space = 0;                             // the run's limit, none when 0
};

// The first line is a mask message for prns; every following row gives each mask slot the same
// udrei, except that the last row's first slot holds last_udrei0 when that is 0 or more.
std::string GeneratedLog(int rows, const std::vector<int>& prns, std::uint32_t udrei, int last_udrei0) {
  std::string log = LogLine(1, MaskMessage(prns).Hex()) + "\n";
  for (int r = 0; r < rows; ++r) {
    MessageBits m;
    const bool last = r == rows - 1;
    for (int i = 0; i < static_cast<int>(prns.size()); ++i)
      m.Set(174 + 4 * i, 4,
            last && i == 0 && last_udrei0 >= 0 ? static_cast<std::uint32_t>(last_udrei0) : udrei);
    // The row's time is t seconds after 02:00:00: row 3000 gives t = 3001, so the trailing
    // arguments are 1, 50 and 2.
    const int t = r + 1;
    log += LogLine(2, m.Hex(), t % 60, t / 60 % 60, 2 + t / 3600) + "\n";
  }
  return log;
}

std::vector<RunCase> Cases() {
  const std::string header = "PRN YY MM DD hh mm ss TYPE MESSAGE\n";
  const std::vector<std::string> start = {kStart, kReadingInput};
  // 3000 rows are reserved for one log; only row 3001 makes PRN 1 monitored.
  const std::string over_reserved = GeneratedLog(3001, PrnRange(1, 5), 15, 0);
  // UDREIs 14 and 15 are both not below 14, so no PRN is monitored and the run goes from
  // kProcessing straight to kFinished.
  const std::string none_monitored = GeneratedLog(20, PrnRange(1, 5), 14, 15);
  // A long list with a full mask: 100,000 logs reserve 3000 rows of 51 slots
  // each, tens of gigabytes, while the logs hold one row each (only PRN 1
  // monitored). The run may map no more than a few gigabytes.
  constexpr int kLongListLogs = 100'000;
  MessageBits one_row;
  // Slot 0 gets UDREI 0 and slots 1 to 12 get 15, so of the 51-PRN mask only PRN 1 can be
  // monitored.
  for (int i = 0; i < 13; ++i) one_row.Set(174 + 4 * i, 4, i == 0 ? 0 : 15);
  // All 99,999 entries after mask.ems name the same row.ems; the expected lines count each of
  // them, from 1 to kLongListLogs.
  std::string long_list = "mask.ems\n";
  std::vector<std::string> long_list_run = Join(start, {ReadingFile(1, kLongListLogs)});
  for (int n = 2; n <= kLongListLogs; ++n) {
    long_list += "row.ems\n";
    long_list_run.push_back(ReadingFile(n, kLongListLogs));
  }
  long_list_run.push_back(kProcessing);
  // A message type field of 5 MB of escape bytes.
  const std::string huge_binary_type = kWithMask.substr(0, kWithMask.find('\n') + 1) +
                                       "122 23 11 04 02 00 00 " + std::string(5000000, '\x1B') + " C6\n";
  // The expected diagnosis shows 15 escaped ESC bytes as text, then "..." and the field's full
  // length, so only a short, printable excerpt is quoted.
  std::string escapes;
  for (int i = 0; i < 15; ++i) escapes += "\\x1B";
  // A case with no OK lines expects an img directory without files, and one with img_made false
  // expects no img directory at all.
  return {
      {"NormalMultiLogRun",
       "logs\\day1.ems\r\nlogs\\day2.ems\r\n",
       {{"logs/day1.ems", kWithMask}, {"logs/day2.ems", kWithoutMask}},
       Join(Join(start, {ReadingFile(1, 2), ReadingFile(2, 2), kProcessing}),
            ChartStageLines(kPrn130Monitored)),
       kChartStageExitCode},
      {"MaskInSecondLog",
       "a.ems\nb.ems\nc.ems",
       {{"a.ems", kWithoutMask}, {"b.ems", kWithMask}, {"c.ems", kWithoutMask}},
       Join(Join(start, {ReadingFile(1, 3), ReadingFile(2, 3), ReadingFile(3, 3), kProcessing}),
            ChartStageLines(kPrn130Monitored)),
       kChartStageExitCode},
      // The mask search of a.ems stops at its blank line, before the header
      // it would refuse; the mask comes from b.ems. Decoding then meets the
      // blank line.
      {"BlankLineBeforeMask",
       "a.ems\nb.ems\n",
       {{"a.ems", kWithoutMask + "\n" + header + kWithMask}, {"b.ems", kWithMask}},
       Join(start, {ReadingFile(1, 2), kAborted}),
       1,
       {},
       false},
      {"NoDataMarkerBetweenLogs",
       "a.ems\nERROR: no data for 2023-11-05\nb.ems\n",
       {{"a.ems", kWithMask}, {"b.ems", kWithoutMask}},
       Join(Join(start, {ReadingFile(1, 2), kNoData, kProcessing}), ChartStageLines(kPrn130Monitored)),
       kChartStageExitCode},
      // Logs after a marker are still opened in the first pass.
      {"MissingLogAfterMarker",
       "a.ems\nERROR: no data\nmissing.ems\n",
       {{"a.ems", kWithMask}},
       Join(start, {kFileNotFound}),
       1,
       {},
       false},
      {"MarkerAfterLogWithoutRows",
       "none.ems\nERROR:\n",
       {{"none.ems", kWithMask.substr(0, kWithMask.find('\n') + 1)}},
       Join(start, {ReadingFile(1, 1), kNoData, kProcessing, kFinished}),
       0},
      {"AllMarkers",
       "ERROR: no data\r\nERROR: no data\r\nERROR:",
       {},
       Join(start, {kNoData, kNoData, kNoData, kProcessing, kFinished}),
       0},
      {"LowerCaseMarker", "error: no data\n", {}, Join(start, {kFileNotFound}), 1, {}, false},
      {"BlankBeforeMarker", " ERROR: no data\n", {}, Join(start, {kFileNotFound}), 1, {}, false},
      {"MissingList", std::nullopt, {{"a.ems", kWithMask}}, {kFileNotFound}, 1, {}, false},
      {"MissingLog",
       "a.ems\nmissing.ems\n",
       {{"a.ems", kWithMask}},
       Join(start, {kFileNotFound}),
       1,
       {},
       false},
      {"HeaderLineWithoutType",
       "a.ems\n",
       {{"a.ems", header + kWithMask}},
       Join(start, {kAborted}),
       1,
       {},
       false},
      {"TrailingBlankLine",
       "a.ems\nb.ems\n",
       {{"a.ems", kWithMask + "\n"}, {"b.ems", kWithoutMask}},
       Join(start, {ReadingFile(1, 2), kAborted}),
       1,
       {},
       false},
      {"EmptyLog",
       "a.ems\nempty.ems\n",
       {{"a.ems", kWithMask}, {"empty.ems", ""}},
       Join(start, {ReadingFile(1, 2), ReadingFile(2, 2), kAborted}),
       1,
       {},
       false},
      {"MoreRowsThanReserved",
       "big.ems\n",
       {{"big.ems", over_reserved}},
       Join(Join(start, {ReadingFile(1, 1), kProcessing}), ChartStageLines({1})),
       kChartStageExitCode},
      {"NoPrnMonitored",
       "a.ems\n",
       {{"a.ems", none_monitored}},
       Join(start, {ReadingFile(1, 1), kProcessing, kFinished}),
       0},
      {"PrnCountZero",
       "a.ems\nb.ems\n",
       {{"a.ems", kWithoutMask}, {"b.ems", kWithoutMask}},
       Join(start, {ReadingFile(1, 2), ReadingFile(2, 2), kProcessing, kFinished}),
       0},
      {"AnyParameter", "a.ems\n", {{"a.ems", kWithMask}}, {}, 0, {"x"}, false},
      {"EmptyParameter", "a.ems\n", {{"a.ems", kWithMask}}, {}, 0, {""}, false},
      {"EmptyListEntry",
       "a.ems\n\nb.ems\n",
       {{"a.ems", kWithMask}, {"b.ems", kWithoutMask}},
       Join(start, {kFileNotFound}),
       1,
       {},
       false},
      {"EmptyListFile", "", {}, Join(start, {kFileNotFound}), 1, {}, false},
      // Only regular files are read: neither blocks nor reads without end.
      {"ListIsAFifo", std::nullopt, {}, {kFileNotFound}, 1, {}, false, {{"downloaded.lst", ""}}},
      {"ListLinksToDevZero",
       std::nullopt,
       {},
       {kFileNotFound},
       1,
       {},
       false,
       {{"downloaded.lst", "/dev/zero"}}},
      {"LogIsAFifo",
       "a.ems\nfifo.ems\n",
       {{"a.ems", kWithMask}},
       Join(start, {kFileNotFound}),
       1,
       {},
       false,
       {{"fifo.ems", ""}}},
      {"LogLinksToDevZero",
       "zero.ems\n",
       {},
       Join(start, {kFileNotFound}),
       1,
       {},
       false,
       {{"zero.ems", "/dev/zero"}}},
      // The diagnosis quotes a short, printable excerpt of the bad field.
      {"HugeBinaryTypeField",
       "a.ems\n",
       {{"a.ems", huge_binary_type}},
       Join(start, {ReadingFile(1, 1), kAborted}),
       1,
       {},
       false,
       {},
       "QX_UDRE: '" + escapes + "... (5000000 bytes)' is not a valid integer value\n"},
      {.name = "LongListWithFullMaskBeyondTheAddressSpace",
       .list = long_list,
       .logs = {{"mask.ems", LogLine(1, MaskMessage(PrnRange(1, 51)).Hex()) + "\n"},
                {"row.ems", LogLine(2, one_row.Hex()) + "\n"}},
       .expected = Join(long_list_run, ChartStageLines({1})),
       .exit_code = kChartStageExitCode,
       .address_space = rlim_t{4} << 30},
  };
}

// Gtest prints only the case name, not the struct, whose logs hold whole fixtures and, in two
// cases, megabytes of bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ProgramRun : public testing::TestWithParam<RunCase> {};

// The bitmap names the "OK" lines of a run promise, "QX_UDRE_PRN" + "%.3d" + suffix.
std::set<std::string> ChartedBitmaps(const std::vector<std::string>& lines, const std::string& suffix) {
  // For "QX_UDRE: PRN 5 OK" and suffix "_1.bmp" the name is "QX_UDRE_PRN005_1.bmp"; other lines,
  // kFinished among them, add nothing, and stoi stops at the space before "OK".
  std::set<std::string> names;
  const std::string prefix = "QX_UDRE: PRN ";
  for (const auto& line : lines) {
    if (!line.starts_with(prefix) || !line.ends_with(" OK")) continue;
    char name[64];
    std::snprintf(name, sizeof name, "QX_UDRE_PRN%.3d%s", std::stoi(line.substr(prefix.size())),
                  suffix.c_str());
    names.insert(name);
  }
  return names;
}

std::set<std::string> FilesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  // With an error_code the iterator yields nothing for a missing directory instead of throwing, so
  // a run with no img directory compares as an empty set.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
    names.insert(entry.path().filename().string());
  return names;
}

void CheckRun(const std::string& program, const RunCase& c, const std::string& suffix) {
  TempDir dir;
  if (c.list) dir.Write("downloaded.lst", *c.list);
  for (const auto& log : c.logs) dir.Write(log.name, log.bytes);
  // A FIFO blocks an open for reading until a writer appears and /dev/zero never ends; the program
  // must refuse both with kFileNotFound rather than hang or read forever.
  for (const auto& special : c.specials) {
    const std::string path = dir / special.name;
    if (special.link_to.empty()) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
    } else {
      std::filesystem::create_symlink(special.link_to, path);
    }
  }
  // The address sanitizer's shadow needs more than any such limit; without
  // one the system refuses the reservation or gives it.
  const rlim_t address_space = kUnderAddressSanitizer ? 0 : c.address_space;
  // No stdout file and no callback: both streams are collected through the pipes.
  const RunResult result = RunProgram(program, dir.Path(), c.args, nullptr, {}, address_space);
  // Standard error in the failure message is cut to 1000 characters so a long diagnosis does not
  // flood the report.
  EXPECT_EQ(result.out, ConsoleBytes(c.expected)) << "stderr: " << result.err.substr(0, 1000);
  EXPECT_EQ(result.exit_code, c.exit_code);
  if (c.diagnosis) {
    EXPECT_EQ(result.err, *c.diagnosis);
  }
  EXPECT_EQ(std::filesystem::is_directory(dir.Path() / "img"), c.img_made);
  // Exactly one bitmap per "OK" line, each a whole chart, and nothing else.
  EXPECT_EQ(FilesIn(dir.Path() / "img"), ChartedBitmaps(c.expected, suffix));
  // Each promised bitmap must decode at 875 by 647, the chart's size, so a truncated or partly
  // written file fails here.
  for (const auto& name : ChartedBitmaps(c.expected, suffix)) {
    const chartrender::Image image = testimages::ReadBmp((dir.Path() / "img" / name).string());
    EXPECT_EQ(image.width, 875) << name;
    EXPECT_EQ(image.height, 647) << name;
  }
}

// The first build's bitmaps end in "_1.bmp"; every case runs against it.
TEST_P(ProgramRun, QxUdre) { CheckRun(QX_UDRE_PATH, GetParam(), "_1.bmp"); }

INSTANTIATE_TEST_SUITE_P(Cases, ProgramRun, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// The second build runs only two cases, one that charts the fixture PRNs and one with nothing but
// markers; its bitmaps end in "_2.bmp".
TEST(ProgramRunQxUdre2, SameLinesAsQxUdre) {
  for (const auto& c : Cases()) {
    if (c.name != "NormalMultiLogRun" && c.name != "AllMarkers") continue;
    SCOPED_TRACE(c.name);
    CheckRun(QX_UDRE2_PATH, c, "_2.bmp");
  }
}

// One log pair whose monitored PRNs are kPrn130Monitored.
void WriteNormalRun(const TempDir& dir) {
  // Backslash separators and CRLF line ends, as the list is written in the runs this test mirrors.
  dir.Write("downloaded.lst", "logs\\day1.ems\r\nlogs\\day2.ems\r\n");
  dir.Write("logs/day1.ems", kWithMask);
  dir.Write("logs/day2.ems", kWithoutMask);
}

std::vector<std::string> NormalRunLines() {
  return Join({kStart, kReadingInput, ReadingFile(1, 2), ReadingFile(2, 2), kProcessing},
              ChartStageLines(kPrn130Monitored));
}

struct Build {
  std::string program;
  std::string suffix;        // of its bitmaps
  std::string other_suffix;  // of the other build's bitmaps
};
// Each build is paired with the other's suffix so a test can plant the other build's bitmap and
// check it stays untouched.
const Build kBuilds[] = {{QX_UDRE_PATH, "_1.bmp", "_2.bmp"}, {QX_UDRE2_PATH, "_2.bmp", "_1.bmp"}};

TEST(ProgramRunBitmaps, ChartedPrnsAreReplacedOtherBitmapsStay) {
  for (const Build& build : kBuilds) {
    SCOPED_TRACE(build.program);
    TempDir dir;
    WriteNormalRun(dir);
    // PRN 5 is the first of kPrn130Monitored, so its planted junk must be replaced by a real
    // chart; PRN 7 and the other build's file must survive.
    const std::string charted = "img/QX_UDRE_PRN005" + build.suffix;
    const std::string uncharted = "img/QX_UDRE_PRN007" + build.suffix;  // PRN 7 is not monitored
    const std::string other_build = "img/QX_UDRE_PRN005" + build.other_suffix;
    dir.Write(charted, "an earlier chart");
    dir.Write(uncharted, "kept 1");
    dir.Write(other_build, "kept 2");
    const RunResult result = RunProgram(build.program, dir.Path());
    EXPECT_EQ(result.out, ConsoleBytes(NormalRunLines())) << result.err;
    EXPECT_EQ(result.exit_code, 0);

    std::set<std::string> expected = ChartedBitmaps(NormalRunLines(), build.suffix);
    // The expected files are the newly charted ones plus the two kept ones; a leftover temporary
    // file would make the sets differ.
    expected.insert({"QX_UDRE_PRN007" + build.suffix, "QX_UDRE_PRN005" + build.other_suffix});
    EXPECT_EQ(FilesIn(dir.Path() / "img"), expected);  // no temporary file left either
    EXPECT_EQ(ReadWholeFile(dir / uncharted), "kept 1");
    EXPECT_EQ(ReadWholeFile(dir / other_build), "kept 2");
    const chartrender::Image image = testimages::ReadBmp(dir / charted);
    ASSERT_EQ(image.width, 875);
    ASSERT_EQ(image.height, 647);
    EXPECT_GT(testimages::CountReddish(image, 100, 60, 840, 570), 100);
    // Only the first build's chart draws a blue series; the second build's bars are red only.
    if (build.suffix == "_1.bmp") {
      EXPECT_GT(testimages::CountBluish(image, 100, 60, 840, 570), 100);
    }
  }
}

// A regular file named img stops the run at the first chart: no OK line is printed and the output
// ends with kAborted after kProcessing.
TEST(ProgramRunBitmaps, FileNamedImgFailsTheFirstChartBeforeItsOkLine) {
  for (const Build& build : kBuilds) {
    SCOPED_TRACE(build.program);
    TempDir dir;
    WriteNormalRun(dir);
    dir.Write("img", "not a directory");
    const RunResult result = RunProgram(build.program, dir.Path());
    EXPECT_EQ(result.out, ConsoleBytes({kStart, kReadingInput, ReadingFile(1, 2), ReadingFile(2, 2),
                                        kProcessing, kAborted}))
        << result.err;
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(ReadWholeFile(dir / "img"), "not a directory");
    // The file named img keeps its bytes, and nothing else appears beside downloaded.lst, img and
    // the logs directory.
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"downloaded.lst", "img", "logs"}));
  }
}

TEST(ProgramRunBitmaps, InterruptWhileChartingLeavesNoTemporaryFile) {
  TempDir dir;
  WriteNormalRun(dir);
  std::filesystem::create_directory(dir.Path() / "img");
  // IN_CLOEXEC keeps the watch from being inherited across the program's exec; the watch is set up
  // before the run so no creation can be missed.
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // IN_CREATE reports any entry made in img; the first one is taken to be the first bitmap's
  // temporary file.
  ASSERT_GE(::inotify_add_watch(watch, (dir.Path() / "img").c_str(), IN_CREATE), 0);
  // SIGINT as soon as the first bitmap's temporary file appears.
  bool interrupted = false;
  // The callback waits up to 60 seconds for a creation event and then sends SIGINT; if no event
  // comes or kill fails, interrupted stays false and the assertion below fails.
  const RunResult result = RunProgram(QX_UDRE_PATH, dir.Path(), {}, nullptr, [&](pid_t child) {
    pollfd created = {watch, POLLIN, 0};
    // inotify events are read as inotify_event records, so the buffer needs that struct's
    // alignment.
    alignas(inotify_event) char events[4096];
    if (::poll(&created, 1, 60000) == 1 && ::read(watch, events, sizeof events) > 0)
      interrupted = ::kill(child, SIGINT) == 0;
  });
  ::close(watch);
  ASSERT_TRUE(interrupted) << result.out << result.err;
  // The program must end by SIGINT itself; a normal exit would leave end_signal at 0.
  EXPECT_EQ(result.end_signal, SIGINT) << result.out;
  // The bitmaps finished before the signal are whole; nothing else is left.
  for (const auto& name : FilesIn(dir.Path() / "img")) {
    // A name starting with "." counts as a leftover temporary file; every other file must decode
    // as a full-width bitmap.
    EXPECT_FALSE(name.starts_with(".")) << name;
    EXPECT_EQ(testimages::ReadBmp((dir.Path() / "img" / name).string()).width, 875) << name;
  }
}

TEST(ProgramRunConsole, UnwritableConsoleEndsWithExitCode1) {
  TempDir dir;
  // A list holding only a marker reaches the console without touching any log, so the first
  // failing write is the console one.
  dir.Write("downloaded.lst", "ERROR:\n");
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  // Writes to /dev/full fail, so the program's console output cannot be written; it must report
  // this on standard error and exit with 1.
  const RunResult result = RunProgram(QX_UDRE_PATH, dir.Path(), {}, "/dev/full");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("console write failed"), std::string::npos) << result.err;
}

TEST(ProgramRunRecordedLogs, AllRecordedLogsAreRead) {
  std::vector<std::string> logs;
  std::error_code error;
  // With an error_code a missing directory yields no entries, and the test is skipped below
  // instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(SBAS_SHARED_DATA_DIR, error))
    if (entry.path().extension() == ".ems") logs.push_back(entry.path().string());
  if (logs.empty()) GTEST_SKIP() << "no recorded logs in " << SBAS_SHARED_DATA_DIR;
  // Sorting fixes the log order, so the Reading file lines can be predicted; the list uses full
  // paths and CRLF line ends.
  std::sort(logs.begin(), logs.end());
  TempDir dir;
  std::string list;
  for (const auto& log : logs) list += log + "\r\n";
  dir.Write("downloaded.lst", list);
  const RunResult result = RunProgram(QX_UDRE_PATH, dir.Path());
  std::vector<std::string> expected = {kStart, kReadingInput};
  for (std::size_t n = 1; n <= logs.size(); ++n)
    expected.push_back(ReadingFile(static_cast<int>(n), static_cast<int>(logs.size())));
  expected.push_back(kProcessing);
  // Every recorded mask has monitored PRNs; what follows is the chart stage.
  const std::string decoded = ConsoleBytes(expected);
  // The decoding part must match exactly; the chart part is only checked to start with a PRN line
  // and end with kFinished, since its PRNs depend on the recorded data.
  ASSERT_EQ(result.out.substr(0, decoded.size()), decoded) << result.err;
  const std::string rest = result.out.substr(decoded.size());
  EXPECT_TRUE(rest.starts_with("QX_UDRE: PRN ")) << rest;
  EXPECT_TRUE(rest.ends_with(ConsoleBytes({kFinished}))) << rest;
  EXPECT_EQ(result.exit_code, 0);
}

}  // namespace
