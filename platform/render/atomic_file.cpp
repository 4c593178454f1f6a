#include "atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "image.h"

namespace chartrender {
namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
  throw ImageWriteError("cannot write \"" + path + "\": " + what + ": " + std::strerror(error));
}

// SIGINT or SIGTERM while a temporary file exists removes it, then ends the
// program as the signal would have. The handler only reads what is armed.
class TemporaryRemovedOnSignal {
 public:
  TemporaryRemovedOnSignal() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (armed_++ > 0) return;  // one temporary at a time has the slot
    owner_ = true;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t k = 0; k < kSignals.size(); ++k) {
      sigaction(kSignals[k], nullptr, &previous_[k]);
      // A signal the program ignores, or handles itself, stays as it is.
      installed_[k] = previous_[k].sa_handler == SIG_DFL && sigaction(kSignals[k], &action, nullptr) == 0;
    }
  }
  ~TemporaryRemovedOnSignal() {
    std::lock_guard<std::mutex> lock(mutex_);
    --armed_;
    if (!owner_) return;
    Set(nullptr);
    for (std::size_t k = 0; k < kSignals.size(); ++k)
      if (installed_[k]) sigaction(kSignals[k], &previous_[k], nullptr);
  }
  TemporaryRemovedOnSignal(const TemporaryRemovedOnSignal&) = delete;
  TemporaryRemovedOnSignal& operator=(const TemporaryRemovedOnSignal&) = delete;

  // The temporary the handler removes; null for none (a name too long for
  // the slot is not removed either).
  void Set(const char* temp_path) {
    if (!owner_) return;
    path_set_ = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (temp_path == nullptr || std::strlen(temp_path) >= sizeof path_) return;
    std::strcpy(path_, temp_path);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    path_set_ = 1;
  }

 private:
  static constexpr std::array<int, 2> kSignals = {SIGINT, SIGTERM};

  static void OnSignal(int signal_number) {
    if (path_set_) unlink(path_);
    // The disposition is back to the default (SA_RESETHAND): once this
    // handler returns, the signal ends the program.
    raise(signal_number);
  }

  static inline std::mutex mutex_;
  static inline int armed_ = 0;
  static inline volatile std::sig_atomic_t path_set_ = 0;
  static inline char path_[4096];
  bool owner_ = false;
  std::array<struct sigaction, 2> previous_{};
  std::array<bool, 2> installed_{};
};

// Opens a fresh temporary file beside path; O_EXCL makes a name taken by
// anyone else fail instead of being reused. The name is armed for removal
// before the file exists.
int OpenTemporary(const std::string& path, std::string& temp_path, TemporaryRemovedOnSignal& removal) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = DirectoryOf(path) + "/." + BaseNameOf(path) + ".tmp" +
                           std::to_string(static_cast<long>(getpid())) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = stem + std::to_string(counter++);
    removal.Set(temp_path.c_str());
    const int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (path.empty() || path.back() == '/') Fail(path, "not a file name", EISDIR);
  std::string temp_path;
  TemporaryRemovedOnSignal removal;
  const int fd = OpenTemporary(path, temp_path, removal);
  if (fd < 0) {
    const int error = errno;
    removal.Set(nullptr);  // the name found may be someone else's file
    Fail(path, "cannot create temporary file", error);
  }

  if (!WriteAll(fd, bytes)) {
    const int error = errno;
    close(fd);
    unlink(temp_path.c_str());
    Fail(path, "write failed", error);
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temp_path.c_str());
    Fail(path, "write failed", error);
  }
  if (rename(temp_path.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temp_path.c_str());
    Fail(path, "cannot replace file", error);
  }
}

}  // namespace chartrender
