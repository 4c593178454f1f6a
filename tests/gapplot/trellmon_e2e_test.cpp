// trellmon run as a program without a display: exit status, exact standard
// output and the JPEG file it leaves. A stand-in "dremkastor.exe" on PATH
// leaves a marker file when it is started and copies the test's gap table
// (bin/gaps.source) to "gaps.txt" when there is one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "exception_report.h"
#include "gap_table.h"
#include "image_files.h"
#include "numeric.h"
#include "run_program.h"
#include "trellmon_frame.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own directory, whose bin/ holds a shell script named dremkastor.exe. Started
// in the run's working directory, the script touches started.marker and copies bin/gaps.source to
// gaps.txt when that file exists. Run puts bin first on PATH so the program finds the script.
class TrellmonProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and separate tests from sharing a
    // directory.
    dir_ = fs::temp_directory_path() / ("trellmon_e2e_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "bin");
    fs::path standIn = dir_ / "bin" / "dremkastor.exe";
    std::ofstream(standIn) << "#!/bin/sh\ntouch started.marker\n"
                              "source=\"$(dirname \"$0\")/gaps.source\"\n"
                              "if [ -e \"$source\" ]; then cp \"$source\" gaps.txt; fi\n";
    // Without execute permission the script could not be started.
    fs::permissions(standIn, fs::perms::owner_all);
  }
  // remove_all also removes anything a test leaves behind, such as a FIFO, a link or a directory
  // named gaps.txt.
  void TearDown() override { fs::remove_all(dir_); }

  // The table the stand-in leaves as "gaps.txt".
  void GapsFromStandIn(const std::string& text) { std::ofstream(dir_ / "bin" / "gaps.source") << text; }

  // standInDir, when given, replaces this test's bin directory on PATH; output and dataLimit are
  // passed straight to RunProgram.
  ProgramRun Run(const std::vector<std::string>& args, const std::string& program = TRELLMON_PATH,
                 const fs::path& standInDir = {}, const StandardOutput& output = {}, rlim_t dataLimit = 0) {
    // No DISPLAY: the graphics run-time works off screen.
    const fs::path bin = standInDir.empty() ? dir_ / "bin" : standInDir;
    // The environment is exactly this PATH plus any sanitizer options, so nothing else from the
    // test's own environment reaches the program.
    std::vector<std::string> env = {"PATH=" + bin.string() + ":/usr/bin:/bin"};
    // A sanitizer build keeps the options it was started with.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return RunProgram(program, args, dir_, env, output, dataLimit);
  }
  // The marker exists only if the program actually started the dremkastor.exe script.
  bool CommandStarted() const { return fs::exists(dir_ / "started.marker"); }

  // Files the run left in the directory, apart from the stand-in's.
  std::vector<std::string> Outputs() const {
    // RunProgram deletes its .run_stdout and .run_stderr files before returning, so only files the
    // program wrote are listed; sorting makes the comparison independent of directory order.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name != "bin" && name != "gaps.txt" && name != "started.marker") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// Three days are used: 120 (type 2, gap 40), 121 (types 3 and 18, gaps 25 and 60) and 122 (type 2,
// gap 10). GapTable begins every record with 7 and fills the other types with 0.
const std::string SampleGaps =
    GapTable({{"120", {{2, 40}}}, {"121", {{3, 25}, {18, 60}}}, {"122", {{2, 10}}}});

}  // namespace

// The file name uses the first and last day, and the image must be 1200x900 with more than 200
// pixels of each of red, green and blue.
TEST_F(TrellmonProgram, NormalRunWritesTheJpegWithTheSeriesColoursAndPrintsNothing) {
  GapsFromStandIn(SampleGaps);
  ProgramRun run = Run({});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(CommandStarted());
  ASSERT_EQ(Outputs(), (std::vector<std::string>{"Gaps form 120 to 122.jpg"}));
  const chartrender::Image image = testimages::ReadJpeg((dir_ / "Gaps form 120 to 122.jpg").string());
  EXPECT_EQ(image.width, 1200);
  EXPECT_EQ(image.height, 900);
  // Types 2, 3 and 18 take "-+r ", "-og " and "-*b ".
  for (auto hue : {testimages::Hue::Red, testimages::Hue::Green, testimages::Hue::Blue})
    EXPECT_GT(testimages::CountPixelsOfHue(image, hue), 200) << int(hue);
}

TEST_F(TrellmonProgram, JpegNameCarriesFractionalDaysAsNumberText) {
  // With "\n" as the separator every number sits on its own line, so reading must not depend on
  // line layout; the fractional days appear in the name exactly as written.
  GapsFromStandIn(GapTable({{"61.25", {{1, 3}}}, {"63.75", {}}}, "\n"));
  ProgramRun run = Run({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Outputs(), (std::vector<std::string>{"Gaps form 61.25 to 63.75.jpg"}));
}

// Every failure must give status 1 and a stdout that is exactly the report ReportFor builds for
// the message; the command is still started, and no output file is left.
TEST_F(TrellmonProgram, TableFailuresEndWithTheReportAndStatusOne) {
  struct Case {
    const char* name;
    bool standInWrites;
    std::string gaps;
    std::string message;
    std::string gapsFile = "";  // "fifo", "directory" or the target of a link
  };
  const Case cases[] = {
      {"gaps.txt missing", false, "", "Invalid file identifier."},
      {"table without records", true, "", "Index exceeds matrix dimensions."},
      // Only a regular file is read: neither blocks nor reads without end.
      {"gaps.txt a FIFO", false, "", "Invalid file identifier.", "fifo"},
      {"gaps.txt a link to /dev/zero", false, "", "Invalid file identifier.", "/dev/zero"},
      {"gaps.txt a directory", false, "", "Invalid file identifier.", "directory"},
      // Opened, then the read fails: the open file is closed at the end
      // without a crash.
      {"gaps.txt unreadable once open", false, "", "fscanf: the file could not be read.", "/proc/self/mem"},
  };
  for (const Case& c : cases) {
    // remove_all is needed because an earlier case may have left gaps.txt as a directory; removing
    // gaps.source makes the script copy nothing unless the case writes one.
    fs::remove_all(dir_ / "gaps.txt");
    fs::remove(dir_ / "bin" / "gaps.source");
    if (c.standInWrites) GapsFromStandIn(c.gaps);
    // "fifo" and "directory" are special values; any other non-empty gapsFile is a symlink target,
    // such as /dev/zero or /proc/self/mem.
    if (c.gapsFile == "fifo") {
      ASSERT_EQ(mkfifo((dir_ / "gaps.txt").c_str(), 0644), 0);
    } else if (c.gapsFile == "directory") {
      fs::create_directory(dir_ / "gaps.txt");
    } else if (!c.gapsFile.empty()) {
      fs::create_symlink(c.gapsFile, dir_ / "gaps.txt");
    }
    ProgramRun run = Run({});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, ReportFor(c.message)) << c.name;
    EXPECT_TRUE(CommandStarted()) << c.name;
    EXPECT_TRUE(Outputs().empty()) << c.name;
  }
}

// The examples directory replaces bin on PATH, so the example's own dremkastor.exe supplies the
// table, and the name spans days 61 to 63.75.
TEST_F(TrellmonProgram, BundledExampleWithItsStandInWritesItsJpeg) {
  ProgramRun run = Run({}, TRELLMON_PATH, fs::path(TRELLMON_EXAMPLES_DIR));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  ASSERT_EQ(Outputs(), (std::vector<std::string>{"Gaps form 61 to 63.75.jpg"}));
  const chartrender::Image image = testimages::ReadJpeg((dir_ / Outputs()[0]).string());
  EXPECT_EQ(image.width, 1200);
}

// Every argument list is rejected before the command runs, so the marker is absent and no file is
// written.
TEST_F(TrellmonProgram, AnyArgumentGivesTheTwoReportLinesAndStatusOne) {
  const std::string expected = ReportFor(TrellmonInputsMessage);
  // ReportFor returns "" only if the handler does not throw; an empty expectation would let a
  // silent run pass.
  ASSERT_FALSE(expected.empty());
  GapsFromStandIn(SampleGaps);
  // GTK's own options are arguments like any other.
  const std::vector<std::vector<std::string>> cases = {
      {"x"},         {"one", "two", "three"}, {""},
      {"--", "-h"},  {"--display=:1"},        {"--name", "x"},
      {"--class=x"}, {"--gtk-module=x"},      {"--g-fatal-warnings"}};
  for (const auto& args : cases) {
    ProgramRun run = Run(args);
    EXPECT_EQ(run.status, 1) << args.size();
    EXPECT_EQ(run.out, expected);
    EXPECT_FALSE(CommandStarted());
    EXPECT_TRUE(Outputs().empty());
  }
}

TEST_F(TrellmonProgram, ReportGoesToStandardErrorWhenStandardOutputFails) {
  const std::string report = ReportFor(TrellmonInputsMessage);
  // /dev/full makes every write fail. In the broken-pipe case the child closes the read end and
  // the parent closes both ends, so no reader remains. Either way the report must still end
  // standard error.
  const StandardOutput outputs[] = {{"/dev/full", false}, {"", true}};
  for (const StandardOutput& output : outputs) {
    ProgramRun run = Run({"x"}, TRELLMON_PATH, {}, output);
    EXPECT_EQ(run.status, 1) << output.file;
    EXPECT_TRUE(run.err.ends_with(report)) << output.file << ": " << run.err;
  }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC marks an ASan build with __SANITIZE_ADDRESS__, while Clang reports it through __has_feature.
#define SBAS_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SBAS_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

TEST_F(TrellmonProgram, FailureOutsideTheRunTimeEndsWithTheReportAndStatusOne) {
#ifdef SBAS_UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer reserves more memory than the limit allows";
#else
  // A gap table larger than the memory the run may have: reading it fails
  // with std::bad_alloc. The file is sparse, so it takes no disk space.
  {
    std::ofstream(dir_ / "gaps.txt").close();
    // 4 << 30 bytes is 4 GiB, far beyond the data limit below.
    fs::resize_file(dir_ / "gaps.txt", std::uintmax_t(4) << 30);
  }
  // 64 << 20 bytes is a 64 MiB RLIMIT_DATA limit for the child.
  ProgramRun run = Run({}, TRELLMON_PATH, {}, {}, rlim_t(64) << 20);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "Exception!  File: No File Info., Line: 0\n    std::bad_alloc\n");
  EXPECT_TRUE(Outputs().empty());
#endif
}

// The probe program prints its counters in main, after the run, and from a static object's
// destructor that also replays the counters it captured before static start-up. The run-time must
// be initialised once before main and terminated only during static shut-down.
TEST_F(TrellmonProgram, RunTimeStartsOnceAndStopsOnceAroundTheWholeRun) {
  struct Case {
    std::vector<std::string> args;
    bool gaps;
    std::string report;
    int status;
    int openAfterRun = 0;
    bool gapsUnreadable = false;
  };
  const Case cases[] = {{{}, true, "", 0},
                        {{}, false, ReportFor("Invalid file identifier."), 1},
                        {{"arg"}, true, ReportFor(TrellmonInputsMessage), 1},
                        // The read fails with "gaps.txt" open; the shut-down closes it.
                        {{}, false, ReportFor("fscanf: the file could not be read."), 1, 1, true}};
  for (const Case& c : cases) {
    fs::remove(dir_ / "gaps.txt");
    fs::remove(dir_ / "bin" / "gaps.source");
    if (c.gaps) GapsFromStandIn(SampleGaps);
    if (c.gapsUnreadable) fs::create_symlink("/proc/self/mem", dir_ / "gaps.txt");
    ProgramRun run = Run(c.args, LIFECYCLE_PROBE_PATH);
    EXPECT_EQ(run.status, c.status);
    // For the first case the report is empty and the status is 0. Only the unreadable case leaves
    // 1 file open after the run, and the shut-down closes it; the 18 release counts each read 1.
    EXPECT_EQ(run.out, "main: initialised 1 terminated 0 open files 0 references 2\n" + c.report +
                           "after run: initialised 1 terminated 0 open files " +
                           std::to_string(c.openAfterRun) + " status " + std::to_string(c.status) +
                           "\n"
                           "before static start-up: initialised 0 terminated 0 open files 0\n"
                           "after static shut-down: initialised 1 terminated 1 open files 0 references 0 "
                           "release counts 111111111111111111 live arrays 0\n");
  }
}
