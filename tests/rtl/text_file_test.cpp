/*
 * Tests rtl::TextFile through its Assign, Reset, ReadLine, Eof and Close calls, along with
 * WriteLineTo and CreateDir. Each test works in its own TempDir. The cases cover line splitting at
 * LF, lines longer than the read buffer, reads after the end, backslash paths, and every failure
 * raising EInOutError.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/console.h"
#include "rtl/directories.h"
#include "rtl/exceptions.h"
#include "rtl/text_file.h"
#include "temp_dir.h"

namespace {

using udre_test::TempDir;

// Reads the way the analysis run does: a line first, the end test after it.
std::vector<std::string> ReadLines(const std::string& path) {
  // The do-while loop reads before testing Eof, so an empty file still gives one empty line.
  rtl::TextFile file;
  file.Assign(path);
  file.Reset();
  std::vector<std::string> lines;
  std::string line;
  do {
    file.ReadLine(line);
    lines.push_back(line);
  } while (!file.Eof());
  file.Close();
  return lines;
}

TEST(TextFile, SplitsLinesAtLfDroppingACrDirectlyBeforeIt) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } const cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"a\rb\n", {"a\rb"}},      // a lone CR belongs to the line
      {"a\r", {"a\r"}},          // also at the end of the file
      {"a\r\r\n", {"a\r"}},      // only the CR directly before LF goes
      {"x\x1Ay\n", {"x\x1Ay"}},  // code 26 is an ordinary character
      {" ERROR: \t\n", {" ERROR: \t"}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    dir.Write("f.txt", c.bytes);
    EXPECT_EQ(ReadLines(dir / "f.txt"), c.lines);
  }
}

TEST(TextFile, ReadsLinesLongerThanItsBufferWhole) {
  TempDir dir;
  // This line is about three times the size of a 1 MiB read buffer.
  const std::string long_line(3'000'000, 'x');
  // The CR of the second line's end falls on a buffer boundary.
  const std::size_t buffer_end = 3 << 20;  // the third 1 MiB read ends here
  // The long line and its LF take 3,000,001 bytes, so a second line of 3,145,728 - 1 - 3,000,001 =
  // 145,726 bytes puts its CR at the last byte of the third read, with the LF arriving in the next
  // one.
  const std::string second(buffer_end - 1 - (long_line.size() + 1), 'y');
  dir.Write("f.txt", long_line + "\n" + second + "\r\nz");
  EXPECT_EQ(ReadLines(dir / "f.txt"), (std::vector<std::string>{long_line, second, "z"}));
}

// After the last line, Eof is already true, and further reads give empty lines rather than
// raising.
TEST(TextFile, ReadsAtTheEndGiveEmptyLines) {
  TempDir dir;
  dir.Write("f.txt", "only\n");
  rtl::TextFile file;
  file.Assign(dir / "f.txt");
  file.Reset();
  std::string line;
  file.ReadLine(line);
  EXPECT_EQ(line, "only");
  EXPECT_TRUE(file.Eof());
  file.ReadLine(line);
  EXPECT_EQ(line, "");
  file.Close();
}

// The file is written with slashes but read through a backslash path.
TEST(TextFile, TakesBackslashAsDirectorySeparator) {
  TempDir dir;
  dir.Write("logs/day1.ems", "x\n");
  EXPECT_EQ(ReadLines(dir.Path().string() + "\\logs\\day1.ems"), (std::vector<std::string>{"x"}));
}

// An empty name, a missing file, a directory, a FIFO and /dev/zero must each fail at Reset.
TEST(TextFile, EveryFailureRaisesEInOutError) {
  TempDir dir;
  rtl::TextFile file;
  std::string line;
  // Only regular files: a FIFO would block the open, /dev/zero never ends.
  ASSERT_EQ(::mkfifo((dir / "fifo.ems").c_str(), 0644), 0);
  for (const std::string& name : {std::string(), dir / "missing.ems", dir.Path().string(), dir / "fifo.ems",
                                  std::string("/dev/zero")}) {
    SCOPED_TRACE(name);
    file.Assign(name);
    EXPECT_THROW(file.Reset(), rtl::EInOutError);
  }
  // After a failed Reset, the file is not open, so ReadLine, Eof and Close all raise as well.
  EXPECT_THROW(file.ReadLine(line), rtl::EInOutError);
  EXPECT_THROW(file.Eof(), rtl::EInOutError);
  EXPECT_THROW(file.Close(), rtl::EInOutError);
}

// WriteLineTo ends the text with CR LF, and the pipe gives back exactly the bytes written.
TEST(Console, WritesCrLfAndRaisesWhenTheWriteFails) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  rtl::WriteLineTo(fds[1], "QX_UDRE: Processing data...");
  ::close(fds[1]);
  char buffer[64];
  const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
  ::close(fds[0]);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)), "QX_UDRE: Processing data...\r\n");

  // Writes to /dev/full fail for lack of space; the check is skipped where that device cannot be
  // opened.
  const int full = ::open("/dev/full", O_WRONLY);
  if (full >= 0) {
    EXPECT_THROW(rtl::WriteLineTo(full, " "), rtl::EInOutError);
    ::close(full);
  }
  EXPECT_THROW(rtl::WriteLineTo(-1, " "), rtl::EInOutError);
}

// CreateDir creates only one level. It returns false, without raising, when the path exists as a
// directory or a file, or when the parent is missing.
TEST(CreateDir, MakesOneDirectoryAndReportsFailureWithoutRaising) {
  TempDir dir;
  EXPECT_TRUE(rtl::CreateDir(dir / "img"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "img"));
  EXPECT_FALSE(rtl::CreateDir(dir / "img"));  // exists already
  EXPECT_TRUE(rtl::CreateDir(dir.Path().string() + "\\sub"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "sub"));
  dir.Write("file", "");
  EXPECT_FALSE(rtl::CreateDir(dir / "file"));
  EXPECT_FALSE(rtl::CreateDir(dir / "no/such/parent"));
}

}  // namespace
