// Command execution and text files: mlxDos, mlxFopen, mlxFscanf, mlxFclose.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The gap-record format is an integer, a real, then integers read with %i, which also accepts the
// hexadecimal and octal forms.
const std::string GapFormat =
    "%d %lf %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i %i";

// Gives each test its own temporary directory for the files it writes, named with the process id
// and test name and removed afterwards.
class FileOps : public RuntimeTest {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("numeric_files_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // fscanf on content with format and size; returns {result, count}.
  std::vector<mwArray> Scan(const std::string& content, const std::string& format, const mwArray& size) {
    mwArray fid = mclCall1(mlxFopen, {mwArray(Write("in.txt", content).c_str()), mwArray("r")});
    // An empty size array means the call is made without a size argument.
    std::vector<mwArray> result = size.HasValue()
                                      ? mclCall(mlxFscanf, 2, {fid, mwArray(format.c_str()), size})
                                      : mclCall(mlxFscanf, 2, {fid, mwArray(format.c_str())});
    // Each scan also checks that fclose succeeds with 0.
    EXPECT_EQ(mclCall1(mlxFclose, {fid}).Get(1), 0);
    return result;
  }

  fs::path dir_;
};

// A 1 by 2 size of [rows, cols]; Inf as cols takes as many columns as the data needs.
mwArray Size(double rows, double cols) { return mwArray::DoubleMatrix(1, 2, {rows, cols}); }
const double Inf = std::numeric_limits<double>::infinity();

}  // namespace

TEST_F(FileOps, FscanfFillsRowsColumnByColumnAndCountsNumbers) {
  struct Case {
    std::string content, format;
    mwArray size;
    int rows, cols;
    std::vector<double> values;
    double count;
  };
  // Values fill the rows-by-columns result column by column: seven numbers in 3 rows give [1 2 3 |
  // 4 5 6 | 7 0 0] with a count of 7, and the last column is padded.
  const Case cases[] = {
      // Records over lines, several per line, a last incomplete record padded with 0.
      {"1 2\n3\n4 5 6 7", "%d %d %d", Size(3, Inf), 3, 3, {1, 2, 3, 4, 5, 6, 7, 0, 0}, 7},
      // Conversions: signs, exponents, Inf/NaN for reals; base 0 for %i.
      {"-7 +2.5e2 0x1A 017 -12", "%d %lf %i %i %i", Size(5, Inf), 5, 1, {-7, 250, 26, 15, -12}, 5},
      {"3 -1.5E-1 inf", "%d %f %g", Size(3, Inf), 3, 1, {3, -0.15, Inf}, 3},
      // Integers as strtoll reads them: up to 18 digits, longer ones, saturated ones, prefixes.
      {"-0 +007 123456789012345678 -1234567890123456789 99999999999999999999",
       "%d",
       Size(5, Inf),
       5,
       1,
       {0, 7, 123456789012345678.0, -1234567890123456789.0, 9223372036854775807.0},
       5},
      {"0x1A", "%d", Size(1, Inf), 1, 1, {0}, 1},
      {"0 -0x1a 0X 08", "%i", Size(4, Inf), 4, 1, {0, -26, 0, 0}, 3},
      {"5 +-2", "%d", Size(1, Inf), 1, 1, {5}, 1},
      // The first text that does not match ends the read.
      {"1 2 3 x 4", "%d", Size(2, Inf), 2, 2, {1, 2, 3, 0}, 3},
      {"1 2.5 3", "%d %d", Size(2, Inf), 2, 1, {1, 2}, 2},  // ".5" is no decimal integer
      // Nothing read: rows kept, no column.
      {"", "%d", Size(32, Inf), 32, 0, {}, 0},
      {"   \n", "%d", Size(32, Inf), 32, 0, {}, 0},
      {"abc", "%d", Size(2, Inf), 2, 0, {}, 0},
      {"1 2 3", "%d", Size(0, Inf), 0, 0, {}, 3},  // no rows to hold what was read
      // Finite sizes and no size.
      {"1 2 3 4 5", "%d", Size(2, 2), 2, 2, {1, 2, 3, 4}, 4},
      {"1 2 3", "%d", mwArray(2.0), 2, 1, {1, 2}, 2},
      {"1 2 3", "%d", mwArray(), 3, 1, {1, 2, 3}, 3},
      // Literal characters must match.
      {"1,2,3", "%d,", Size(1, Inf), 1, 3, {1, 2, 3}, 3},
  };
  for (const Case& c : cases) {
    std::vector<mwArray> result = Scan(c.content, c.format, c.size);
    // result[0] is the matrix and result[1] the count of numbers read, which can exceed what the
    // matrix holds, as with a 0-row size.
    EXPECT_EQ(result[0].Rows(), c.rows) << c.content;
    EXPECT_EQ(result[0].Cols(), c.cols) << c.content;
    std::vector<double> values = result[0].Values();
    ASSERT_EQ(values.size(), c.values.size()) << c.content;
    for (std::size_t k = 0; k < values.size(); ++k) EXPECT_DOUBLE_EQ(values[k], c.values[k]) << c.content;
    EXPECT_EQ(result[1].Get(1), c.count) << c.content;
  }
}

TEST_F(FileOps, GapRecordsBecomeColumnsOfThirtyTwo) {
  std::string records;
  // Record r is r, 120 + r + 0.25 and 30 integers r * 100 + k, broken over lines before every
  // seventh and ended by CRLF, so line ends must count as blanks.
  for (int r = 1; r <= 3; ++r) {
    records += std::to_string(r) + " " + std::to_string(120 + r) + ".25";
    for (int k = 0; k < 30; ++k) {
      records += k % 7 == 0 ? '\n' : ' ';
      records += std::to_string(r * 100 + k);
    }
    records += "\r\n";
  }
  std::vector<mwArray> result = Scan(records, GapFormat, Size(32, Inf));
  ASSERT_EQ(result[0].Rows(), 32);
  ASSERT_EQ(result[0].Cols(), 3);
  EXPECT_EQ(result[1].Get(1), 96);
  // Row 2 of column 3 is record 3's real, 123.25; row 32 of column 2 is record 2's last integer,
  // 200 + 29 = 229. The count of 96 is 3 records of 32.
  EXPECT_EQ(result[0].Get(2, 3), 123.25);
  EXPECT_EQ(result[0].Get(32, 2), 229);
}

TEST_F(FileOps, OpenCloseAndInvalidIdentifiers) {
  mwArray missing = mclCall1(mlxFopen, {mwArray((dir_ / "none.txt").string().c_str()), mwArray("r")});
  // A missing file gives -1; when asked for a second output, fopen also returns the system's
  // reason text.
  EXPECT_EQ(missing.Get(1), -1);
  std::vector<mwArray> withReason = mclCall(mlxFopen, 2, {mwArray((dir_ / "none.txt").string().c_str())});
  EXPECT_EQ(withReason[1].Text(), "No such file or directory");

  // The -1 from the failed open, 0, an unopened 99, a non-integer and a text are all invalid for
  // both fscanf and fclose.
  const std::vector<mwArray> invalid = {missing, mwArray(0.0), mwArray(99.0), mwArray(3.5), mwArray("r")};
  for (const mwArray& fid : invalid) {
    EXPECT_EQ(ErrorOf([&] {
                mclCall(mlxFscanf, 2, {fid, mwArray("%d"), Size(32, Inf)});
              }),
              "Invalid file identifier.");
    EXPECT_EQ(mclCall1(mlxFclose, {fid}).Get(1), -1);
  }

  mwArray fid = mclCall1(mlxFopen, {mwArray(Write("a.txt", "1").c_str()), mwArray("rt")});
  // Opened files get identifiers of at least 3, and a second close of the same one fails with -1.
  EXPECT_GE(fid.Get(1), 3);
  EXPECT_EQ(mclCall1(mlxFclose, {fid}).Get(1), 0);
  EXPECT_EQ(mclCall1(mlxFclose, {fid}).Get(1), -1);
  EXPECT_EQ(ErrorOf([&] { mclCall1(mlxFopen, {mwArray("a.txt"), mwArray("rx")}); }), "Invalid permission.");
  EXPECT_EQ(ErrorOf([&] { Scan("1", "%s", Size(1, Inf)); }), "Unsupported conversion in the format.");
}

TEST_F(FileOps, OnlyRegularFilesAreOpenedAndEveryModeKeepsItsMeaning) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // A FIFO, a symlink to a device and the directory itself are each refused in every one of the
  // modes r, r+ and a.
  fs::create_symlink("/dev/zero", dir_ / "zero");
  for (const std::string& name : {fifo, (dir_ / "zero").string(), dir_.string()})
    for (const char* mode : {"r", "r+", "a"})
      EXPECT_EQ(mclCall1(mlxFopen, {mwArray(name.c_str()), mwArray(mode)}).Get(1), -1) << name << " " << mode;

  struct Case {
    const char* mode;
    std::string before;  // none when empty
    std::string after;
  };
  // w truncates an existing file, a and r+ keep its content, and w+ and a+ create an empty file
  // when none exists.
  const Case cases[] = {
      {"w", "old", ""}, {"w+", "", ""}, {"a", "old", "old"}, {"a+", "", ""}, {"r+", "old", "old"}};
  for (const Case& c : cases) {
    const fs::path path = dir_ / "mode.txt";
    // Each case starts without the file; an empty before means it stays absent.
    fs::remove(path);
    if (!c.before.empty()) Write("mode.txt", c.before);
    mwArray fid = mclCall1(mlxFopen, {mwArray(path.string().c_str()), mwArray(c.mode)});
    EXPECT_GE(fid.Get(1), 3) << c.mode;
    EXPECT_EQ(mclCall1(mlxFclose, {fid}).Get(1), 0) << c.mode;
    ASSERT_TRUE(fs::is_regular_file(path)) << c.mode;
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.after) << c.mode;
  }
}

TEST_F(FileOps, DosHandsTheTextToTheShellUnchangedAndReturnsItsStatus) {
  std::string marker = (dir_ / "marker").string();
  struct Case {
    std::string command;
    double status;
  };
  // 127 is the shell's status for an unknown command, and a shell killed by SIGTERM is reported as
  // 128 + 15. The last command shows that $0 is /bin/sh and that the quoted a b stays one
  // argument.
  const Case cases[] = {
      {"exit 0", 0},
      {"exit 3", 3},
      {"no-such-program-here 2>/dev/null", 127},
      {"kill -TERM $$", 128 + 15},
      {"printf '%s|' \"$0\" 'a b' > '" + marker + "'; exit 5", 5},
  };
  for (const Case& c : cases) {
    StdoutCapture capture;  // the command's own output goes where ours goes
    EXPECT_EQ(mclCall1(mlxDos, {mwArray(c.command.c_str())}).Get(1), c.status) << c.command;
  }
  std::ifstream in(marker);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "/bin/sh|a b|");

  StdoutCapture capture;
  mclCall1(mlxDos, {mwArray("echo from the command")});
  // Stop returns what was written to standard output while capturing, here the command's own echo.
  EXPECT_EQ(capture.Stop(), "from the command\n");
}
