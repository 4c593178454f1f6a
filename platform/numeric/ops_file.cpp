// Command execution and text files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "array_rules.h"
#include "file_table.h"
#include "memory/blocks.h"
#include "operations.h"
#include "rtl/regular_file.h"
#include "runtime.h"

// Passed to posix_spawn so that the command runs with this process's environment.
extern char** environ;

using namespace numeric_detail;

namespace {

// Accepts only a Char array that is a single row or has no columns: a 1-by-5 text passes, while a
// 2-by-3 char matrix raises.
std::string TextInput(int nrhs, mxArray* prhs[], int k, const char* operation, const char* what) {
  const mxArray& a = Input(nrhs, prhs, k, operation);
  if (a.cls != mwClass::Char || (a.rows > 1 && a.cols > 0))
    mclRaiseError((std::string(operation) + ": " + what + " must be a text.").c_str());
  return ToText(a);
}

// Exit status of the command run by /bin/sh -c.
int RunShell(const std::string& command) {
  // Flushing first keeps text already printed by this process ahead of the child's output on a
  // shared terminal or file.
  std::fflush(stdout);
  std::fflush(stderr);
  // argv needs writable, NUL-terminated char pointers, so the command is copied rather than passed
  // as command.c_str().
  std::vector<char> text(command.begin(), command.end());
  text.push_back('\0');
  char shell[] = "/bin/sh", option[] = "-c";
  char* argv[] = {shell, option, text.data(), nullptr};
  pid_t child = 0;
  int error = posix_spawn(&child, shell, nullptr, nullptr, argv, environ);
  // A failed spawn reports 127, the status a shell gives for a command it cannot run.
  if (error != 0) return 127;
  int status = 0;
  // A wait cut short by a signal is retried; any other wait error gives 127.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by a signal reports 128 plus the signal number, as shells do: signal 9 gives
  // 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

// fopen(name, mode) for regular files only, so that a FIFO or a device
// given as a file neither blocks the open nor reads without end.
std::FILE* OpenRegularStream(const std::string& name, const std::string& mode) {
  // The mode here has already lost its "b" and "t" letters, so any second character is the "+".
  const bool update = mode.size() > 1;  // "r+", "w+", "a+"
  int flags = update ? O_RDWR : (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
  if (mode[0] == 'w') flags |= O_CREAT | O_TRUNC;
  if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
  // 0666 is the permission for a newly created file before the process umask applies.
  const int fd = rtl::OpenRegularFile(name.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, mode.c_str());
  // When fdopen fails, the descriptor is closed so that it does not leak, and errno is restored
  // afterwards so the caller's strerror reports the fdopen error and not one from close.
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

}  // namespace

// Only the exit status is returned; the second output is an empty text, because the command's
// output is not captured.
void mlxDos(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  std::string command = TextInput(nrhs, prhs, 0, "dos", "the command");
  // The command reaches the shell as a C string, so an embedded NUL would silently cut it short.
  if (command.find('\0') != std::string::npos) mclRaiseError("dos: the command holds a NUL character.");
  int status = RunShell(command);
  plhs[0] = mclInitializeDouble(double(status));
  if (nlhs > 1) plhs[1] = mclCreateArray(mwClass::Char, 0, 0);
}

void mlxFopen(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  std::string name = TextInput(nrhs, prhs, 0, "fopen", "the file name");
  std::string mode = nrhs > 1 ? TextInput(nrhs, prhs, 1, "fopen", "the permission") : "r";
  // The letters "b" and "t" may stand anywhere, but at most one of them: "rb" and "bw" pass, while
  // "rbt" raises.
  std::string base;
  for (char c : mode)
    if (c != 'b' && c != 't') base += c;
  if (mode.size() > base.size() + 1 ||
      (base != "r" && base != "w" && base != "a" && base != "r+" && base != "w+" && base != "a+"))
    mclRaiseError("Invalid permission.");
  // Failing to open the file does not raise; the caller gets -1 and, as the second output, the
  // reason.
  double identifier = -1;
  std::string reason;
  if (name.empty() || name.find('\0') != std::string::npos) {
    reason = "Invalid file name.";
  } else if (std::FILE* file = OpenRegularStream(name, base)) {
    identifier = AddFile(file);
  } else {
    reason = std::strerror(errno);
  }
  plhs[0] = mclInitializeDouble(identifier);
  if (nlhs > 1) plhs[1] = mclCreateString(reason.c_str());
}

void mlxFclose(int, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  const mxArray& fid = Input(nrhs, prhs, 0, "fclose");
  // A Char or non-scalar identifier gives -1 without raising; CloseFile is only asked about a
  // scalar number.
  bool closed = fid.cls != mwClass::Char && fid.NumberOfElements() == 1 && CloseFile(fid.data[0]);
  plhs[0] = mclInitializeDouble(closed ? 0.0 : -1.0);
}

namespace {

// Space stands for any run of white space in the format, Literal matches one exact character,
// Integer comes from %d, AnyBaseInteger from %i, and Real from %f, %e or %g.
enum class ItemKind { Space, Literal, Integer, AnyBaseInteger, Real };
struct FormatItem {
  ItemKind kind;
  char literal;
};

// Runs of white space collapse into one Space item: "%d, %f\n" becomes Integer, Literal ',',
// Space, Real, Space.
std::vector<FormatItem> ParseFormat(const std::string& format) {
  std::vector<FormatItem> items;
  for (std::size_t k = 0; k < format.size(); ++k) {
    char c = format[k];
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (items.empty() || items.back().kind != ItemKind::Space) items.push_back({ItemKind::Space, 0});
      continue;
    }
    if (c != '%') {
      items.push_back({ItemKind::Literal, c});
      continue;
    }
    std::size_t p = k + 1;
    if (p < format.size() && format[p] == '%') {
      items.push_back({ItemKind::Literal, '%'});
      k = p;
      continue;
    }
    // At most one "l" or "h" is skipped; a width, a flag or a "%" at the very end leaves an
    // unknown conversion and raises.
    if (p < format.size() && (format[p] == 'l' || format[p] == 'h')) ++p;
    char conversion = p < format.size() ? format[p] : '\0';
    switch (conversion) {
      case 'd':
        items.push_back({ItemKind::Integer, 0});
        break;
      case 'i':
        items.push_back({ItemKind::AnyBaseInteger, 0});
        break;
      case 'f':
      case 'e':
      case 'g':
        items.push_back({ItemKind::Real, 0});
        break;
      default:
        mclRaiseError("Unsupported conversion in the format.");
    }
    k = p;
  }
  return items;
}

// White space as isspace sees it; ASCII is the same in every locale and
// asked about without a call.
bool IsSpace(char c) {
  // Below 0x80 the white space is the blank and the codes from tab to carriage return (9 to 13).
  const auto code = static_cast<unsigned char>(c);
  if (code < 0x80) return code == ' ' || (code >= '\t' && code <= '\r');
  return std::isspace(code) != 0;
}

// A decimal integer of at most 18 digits without a base prefix, which cannot
// overflow: what strtoll reads from it, without strtoll's cost per call.
// False when the text is of another kind, for strtoll to read.
bool ReadPlainInteger(const char* p, const char* end, bool anyBase, long long& number, const char*& next) {
  // Eighteen nines stay below 2^63, so magnitude cannot overflow; a nineteenth digit makes the
  // function return false and leave the text to strtoll.
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  const char* digits = p;
  long long magnitude = 0;
  auto isDigit = [end](const char* at) { return at < end && *at >= '0' && *at <= '9'; };
  while (p - digits < 18 && isDigit(p)) magnitude = magnitude * 10 + (*p++ - '0');
  const std::ptrdiff_t count = p - digits;
  if (count == 0 || isDigit(p)) return false;
  // For %i, a leading zero followed by more digits or by x is octal or hexadecimal, so strtoll
  // with base 0 reads it: "017" gives 15, while "0" alone stays here.
  if (anyBase && *digits == '0' && (count > 1 || (p < end && (*p == 'x' || *p == 'X')))) return false;
  number = negative ? -magnitude : magnitude;
  next = p;
  return true;
}

// Reads one number at text[pos]; false when none matches there.
// The text ends in a NUL, which strtoll stops at.
bool ReadNumber(ItemKind kind, std::string_view text, std::size_t& pos, double& value) {
  const char* start = text.data() + pos;
  const char* end = text.data() + text.size();
  if (kind == ItemKind::Real) {
    const char* p = start;
    bool negative = false;
    // The sign is taken here because from_chars rejects a leading "+"; a second sign, as in "+-5",
    // is no number. from_chars also reads inf and nan.
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p < end && (*p == '+' || *p == '-')) return false;
    auto [next, error] = std::from_chars(p, end, value, std::chars_format::general);
    if (next == p) return false;
    if (error == std::errc::result_out_of_range) {
      // Too large or too small for a double: what strtod gives.
      value = std::strtod(std::string(p, next).c_str(), nullptr);
    }
    if (negative) value = -value;
    pos += std::size_t(next - start);
    return true;
  }
  // Checking for white space first keeps strtoll from skipping it itself. The NUL after the text
  // marks its end.
  if (*start == '\0' || IsSpace(*start)) return false;
  const char* next = nullptr;
  long long number = 0;
  if (!ReadPlainInteger(start, end, kind == ItemKind::AnyBaseInteger, number, next)) {
    char* stop = nullptr;
    // %d reads base 10 only, while %i lets a 0 or 0x prefix choose the base; strtoll clamps a
    // value out of range to LLONG_MIN or LLONG_MAX.
    number = std::strtoll(start, &stop, kind == ItemKind::Integer ? 10 : 0);
    if (stop == start) return false;
    next = stop;
  }
  // Integers beyond 2^53 lose their lowest digits in the double.
  value = double(number);
  pos += std::size_t(next - start);
  return true;
}

void SkipSpace(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
}

// rows of -1 gives a result of one column; limit is how many values to read.
struct SizeRequest {
  int rows = -1;  // -1: one column
  double limit = std::numeric_limits<double>::infinity();
};

// The rest of a file in a block of the memory layer (on huge pages when it
// is long), followed by a NUL.
class FileText {
 public:
  // When ftell gave a position, the block is sized from fstat for the rest of the file plus the
  // NUL, and is at least 4096 bytes; a pipe or an unseekable stream starts at 4096.
  FileText(std::FILE* file, long start) {
    struct stat status {};
    std::size_t expected = 0;
    if (start >= 0 && ::fstat(::fileno(file), &status) == 0 && status.st_size > start)
      expected = std::size_t(status.st_size - start);
    block_ = memory::Block::Zeroed(std::max(expected + 1, std::size_t{4096}));
    // Reads on to the end, also when the file has grown since.
    for (;;) {
      // One byte is always kept free, so the zero byte after the text survives; a full block
      // doubles.
      if (size_ + 1 == block_.Bytes()) Grow();
      const std::size_t got = std::fread(Data() + size_, 1, block_.Bytes() - 1 - size_, file);
      // fread returns 0 both at the end and on an error; the caller tells them apart with ferror.
      if (got == 0) break;
      size_ += got;
    }
  }
  std::string_view View() const { return {Data(), size_}; }

 private:
  char* Data() const { return static_cast<char*>(block_.Data()); }
  void Grow() {
    // The new block is zeroed, so every byte past the copied text is still zero.
    memory::Block grown = memory::Block::Zeroed(2 * block_.Bytes());
    std::memcpy(grown.Data(), block_.Data(), size_);
    block_ = std::move(grown);
  }

  memory::Block block_;  // zero bytes after the text
  std::size_t size_ = 0;
};

// Accepted sizes are Inf, n, [m n] and [m Inf]: [3 4] gives rows 3 and limit 12, while [2 Inf]
// gives rows 2 and no limit; whole also keeps counts below 2e9 so they fit an int.
SizeRequest ParseSize(int nrhs, mxArray* prhs[]) {
  SizeRequest request;
  if (nrhs < 3) return request;
  const mxArray& size = Input(nrhs, prhs, 2, "fscanf");
  auto whole = [](double v) { return v >= 0 && v == std::floor(v) && v < 2.0e9; };
  if (size.NumberOfElements() == 1 && (std::isinf(size.data[0]) && size.data[0] > 0)) return request;
  if (size.NumberOfElements() == 1 && whole(size.data[0])) {
    request.limit = size.data[0];
    return request;
  }
  if (size.NumberOfElements() == 2 && whole(size.data[0]) &&
      (whole(size.data[1]) || (std::isinf(size.data[1]) && size.data[1] > 0))) {
    request.rows = int(size.data[0]);
    request.limit = std::isinf(size.data[1]) ? size.data[1] : size.data[0] * size.data[1];
    return request;
  }
  mclRaiseError("fscanf: invalid size argument.");
}

}  // namespace

void mlxFscanf(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
  const mxArray& fid = Input(nrhs, prhs, 0, "fscanf");
  std::FILE* file =
      (fid.cls != mwClass::Char && fid.NumberOfElements() == 1) ? FindFile(fid.data[0]) : nullptr;
  if (file == nullptr) mclRaiseError("Invalid file identifier.");
  std::string format = TextInput(nrhs, prhs, 1, "fscanf", "the format");
  std::vector<FormatItem> items = ParseFormat(format);
  SizeRequest request = ParseSize(nrhs, prhs);

  // ftell gives -1 for a stream without a position; the file position is then not restored after
  // reading.
  long start = std::ftell(file);
  const FileText fileText(file, start);
  const std::string_view text = fileText.View();
  if (std::ferror(file)) mclRaiseError("fscanf: the file could not be read.");

  // Numbers are as a rule separated, so there are at most about half as many
  // as characters: room reserved but never reached costs no memory, and the
  // values need not move as they come in.
  ArrayValues values;
  values.reserve(std::size_t(std::min(request.limit, double(text.size() / 2 + 1))));
  std::size_t pos = 0;
  // An empty format or a size of 0 reads nothing and gives an empty column.
  bool stop = items.empty() || request.limit == 0;
  while (!stop) {
    // Each pass applies the whole format once, and passes repeat until a mismatch, the limit, the
    // end of the text, or a pass that consumes nothing: "%d," on "1,2,3" reads 1, 2 and 3, then
    // stops at the missing comma.
    std::size_t passStart = pos;
    for (const FormatItem& item : items) {
      if (item.kind == ItemKind::Space) {
        SkipSpace(text, pos);
      } else if (item.kind == ItemKind::Literal) {
        if (pos < text.size() && text[pos] == item.literal) ++pos;
        else stop = true;
      } else {
        // Numeric items skip leading white space even when the format has no space before them.
        SkipSpace(text, pos);
        double value = 0;
        if (pos >= text.size() || !ReadNumber(item.kind, text, pos, value)) {
          stop = true;
        } else {
          values.push_back(value);
          // Reaching the limit stops at once, so the format items after this one are not consumed.
          if (double(values.size()) >= request.limit) stop = true;
        }
      }
      if (stop) break;
    }
    // Without the pos == passStart test, a format of only spaces facing text that is not white
    // space would loop forever.
    if (pos == passStart || pos >= text.size()) stop = true;
  }
  // The file is positioned just past the consumed characters, since FileText read on to the end;
  // the next read goes on from there.
  if (start >= 0) std::fseek(file, start + long(pos), SEEK_SET);

  const std::size_t count = values.size();
  // With rows given, the column count rounds up: rows 3 and 7 values give 3 columns, padded to 9
  // values; rows 0 gives an empty 0-by-0 result.
  int rows = int(count), cols = 1;
  if (request.rows >= 0) {
    rows = request.rows;
    cols = rows == 0 ? 0 : int((count + std::size_t(rows) - 1) / std::size_t(rows));
  }
  values.resize(std::size_t(rows) * std::size_t(cols));  // the last column padded with 0
  mxArray* result = mclCreateArrayOf(mwClass::Double, rows, cols, std::move(values));
  plhs[0] = result;
  // The count is taken before padding, so it tells the real values from the zeros.
  if (nlhs > 1) plhs[1] = mclInitializeDouble(double(count));
}
