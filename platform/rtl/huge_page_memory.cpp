#include "rtl/huge_page_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace rtl {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

void* MapHugePageBlock(std::size_t bytes) {
  // Huge pages cover only whole aligned 2 MiB stretches of a mapping; an
  // unaligned start would leave up to 2 MiB at each end on small pages.
  const std::size_t span = bytes + kHugePage;
  if (bytes == 0 || span < bytes) return nullptr;
  void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::size_t head = aligned - start;
  if (head > 0) ::munmap(mapped, head);
  const std::size_t tail = span - head - bytes;
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  void* block = reinterpret_cast<void*>(aligned);
  ::madvise(block, bytes, MADV_HUGEPAGE);  // a hint; without it the block works the same
  return block;
}

void UnmapHugePageBlock(void* block, std::size_t bytes) noexcept {
  if (block != nullptr) ::munmap(block, bytes);
}

}  // namespace rtl
