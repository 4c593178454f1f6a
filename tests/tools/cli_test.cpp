// The command-line tool writes what the library writes for the same options.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "loggen/log_files.h"
#include "test_support.h"

namespace {

using namespace loggen_test;

// Runs the built tool through the shell with its error output discarded and returns the exit code,
// or -1 when the process did not exit normally, such as when a signal killed it. Callers can then
// compare the result with the plain statuses 0, 1 and 2.
int RunTool(const std::string& arguments) {
  const int status = std::system((std::string(SBAS_LOGGEN_TOOL) + " " + arguments + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LoggenTool, OptionsMirrorTheLibrary) {
  ScratchDir byTool, byLibrary;
  ASSERT_EQ(RunTool("--files 2 --seconds 40 --start 2023-02-28T23:59:50 --geo 131 --mask 1-5,120 "
                    "--iodp 2 --seed 5 --no-monitored --mask-every 20 --no-mask-first --cycle 4 "
                    "--spare 6,24,63 --crlf --inject 1:0:header --inject 0:40:empty --list list.txt " +
                    byTool.path().string()),
            0);

  loggen::HourlyLogOptions options;
  options.fileCount = 2;
  options.secondsPerFile = 40;
  options.messages.start = {2023, 2, 28, 23, 59, 50};
  options.messages.geoPrn = 131;
  options.messages.mask = {1, 2, 3, 4, 5, 120};
  options.messages.iodp = 2;
  options.messages.seed = 5;
  options.messages.noMonitoredPrn = true;
  options.messages.maskEvery = 20;
  options.messages.maskFirstInFile = false;
  options.messages.fastCycle = 4;
  options.messages.spareTypes = {6, 24, 63};
  options.crlf = true;
  options.injections = {{1, 0, loggen::Malformation::HeaderLine}, {0, 40, loggen::Malformation::EmptyLine}};
  options.listName = "list.txt";
  const auto names = loggen::WriteHourlyLogs(byLibrary.path(), options);

  ASSERT_EQ(names.size(), 2u);
  // The list file and both logs must match byte for byte, so the tool can add no text of its own
  // to any of them.
  for (const std::string& file : {std::string("list.txt"), names[0], names[1]})
    EXPECT_EQ(ReadFile(byTool.path() / file), ReadFile(byLibrary.path() / file)) << file;
}

TEST(LoggenTool, RefusesBadArguments) {
  ScratchDir dir;
  const std::string target = std::string(" ").append(dir.path().string());
  // These are syntax errors, so each must give status 2. The date 2023-02-29 does not exist,
  // "0:1:odd" names no malformation, and "5-1" is a descending range.
  for (const char* arguments :
       {"--files", "--files x", "--start 2023-02-29T00:00:00", "--inject 0:1:odd", "--mask 5-1", "--bogus"})
    EXPECT_EQ(RunTool(std::string(arguments).append(target)), 2) << arguments;
  EXPECT_EQ(RunTool(""), 2);
  // The syntax here is valid, but the library refuses an IODP this large. The test expects status
  // 1 for that, which keeps it apart from a usage error.
  EXPECT_EQ(RunTool(std::string("--files 1 --iodp 9").append(target)), 1);
  // None of the refused runs may leave a file behind in the target directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
