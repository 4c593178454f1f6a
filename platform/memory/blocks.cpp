#include "memory/blocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace memory {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Two charts of two long series with x and y each.
constexpr std::size_t kMappingsKept = 8;

std::size_t WholeHugePages(std::size_t bytes) {
  const std::size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  if (whole < bytes) throw std::bad_alloc();
  return whole;
}

void* MapAnywhere(std::size_t bytes) {
  void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return mapped == MAP_FAILED ? nullptr : mapped;
}

// Huge pages cover only whole aligned 2 MiB stretches of a mapping; an
// unaligned start would leave up to 2 MiB at each end on small pages. So a
// mapping one huge page longer is trimmed to an aligned one; nullptr when
// that much cannot be had.
void* MapAligned(std::size_t bytes) {
  const std::size_t span = bytes + kHugePage;
  void* mapped = span < bytes ? nullptr : MapAnywhere(span);
  if (mapped == nullptr) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::size_t head = aligned - start;
  if (head > 0) ::munmap(mapped, head);
  const std::size_t tail = span - head - bytes;
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  return reinterpret_cast<void*>(aligned);
}

// `bytes` (whole huge pages) of zero bytes.
void* Map(std::size_t bytes) {
  void* block = MapAligned(bytes);
  if (block == nullptr) block = MapAnywhere(bytes);
  if (block == nullptr) throw std::bad_alloc();
  ::madvise(block, bytes, MADV_HUGEPAGE);  // a hint; without it the block works the same
  return block;
}

struct Mapping {
  void* data;
  std::size_t bytes;
};

// Mappings given back for reuse.
class KeptMappings {
 public:
  KeptMappings() { kept_.reserve(kMappingsKept); }

  // The smallest kept mapping of at least `bytes`, taken out; none when no kept one is large enough.
  Mapping Take(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto fitting = kept_.end();
    for (auto m = kept_.begin(); m != kept_.end(); ++m) {
      if (m->bytes >= bytes && (fitting == kept_.end() || m->bytes < fitting->bytes)) fitting = m;
    }
    if (fitting == kept_.end()) return {nullptr, 0};
    const Mapping taken = *fitting;
    kept_.erase(fitting);
    return taken;
  }

  void Keep(Mapping mapping) noexcept {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (kept_.size() < kMappingsKept) {
        kept_.push_back(mapping);  // never throws: the room is reserved
        return;
      }
    }
    ::munmap(mapping.data, mapping.bytes);
  }

 private:
  std::mutex mutex_;
  std::vector<Mapping> kept_;
};

// Never destroyed: lists in static storage may give blocks back after every
// other static object is gone.
KeptMappings& Kept() {
  static KeptMappings* const kept = new KeptMappings;
  return *kept;
}

}  // namespace

Block Block::Zeroed(std::size_t bytes) {
  if (bytes == 0) return Block();
  if (bytes >= kMappedBlockBytes) {
    const std::size_t whole = WholeHugePages(bytes);
    return Block(Map(whole), whole, Source::kMapped);
  }
  void* data = std::calloc(bytes, 1);
  if (data == nullptr) throw std::bad_alloc();
  return Block(data, bytes, Source::kHeap);
}

Block Block::Reusable(std::size_t bytes) {
  if (bytes == 0) return Block();
  if (bytes >= kMappedBlockBytes) {
    const std::size_t whole = WholeHugePages(bytes);
    Mapping mapping = Kept().Take(whole);
    if (mapping.data == nullptr) mapping = {Map(whole), whole};
    return Block(mapping.data, mapping.bytes, Source::kReusableMapping);
  }
  void* data = std::malloc(bytes);
  if (data == nullptr) throw std::bad_alloc();
  return Block(data, bytes, Source::kHeap);
}

void Block::GiveBackPages(const void* from, std::size_t bytes) noexcept {
  if (source_ != Source::kMapped && source_ != Source::kReusableMapping) return;
  const auto start = reinterpret_cast<std::uintptr_t>(from);
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (first < end) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

Block::~Block() { Free(); }

Block::Block(Block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      bytes_(std::exchange(other.bytes_, 0)),
      source_(std::exchange(other.source_, Source::kNone)) {}

Block& Block::operator=(Block&& other) noexcept {
  if (this != &other) {
    Free();
    data_ = std::exchange(other.data_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
    source_ = std::exchange(other.source_, Source::kNone);
  }
  return *this;
}

void Block::Free() noexcept {
  switch (source_) {
    case Source::kNone:
      break;
    case Source::kHeap:
      std::free(data_);
      break;
    case Source::kMapped:
      ::munmap(data_, bytes_);
      break;
    case Source::kReusableMapping:
      Kept().Keep({data_, bytes_});
      break;
  }
  data_ = nullptr;
  bytes_ = 0;
  source_ = Source::kNone;
}

}  // namespace memory
