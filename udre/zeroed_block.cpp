/*
 * Owns one zero-filled block. A block of 4 MiB or more is mapped with MapHugePageBlock, and a
 * smaller one comes from calloc. mapped_ records which, so Free returns it the same way. Moves
 * hand the block over and leave the source empty, with no memory and zero bytes.
 */
#include "udre/zeroed_block.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "rtl/huge_page_memory.h"

namespace udre {

namespace {
// 4 << 20 = 4,194,304 bytes.
constexpr std::size_t kMapThreshold = std::size_t{4} << 20;
}  // namespace

ZeroedBlock::ZeroedBlock(std::size_t bytes) : bytes_(bytes) {
  // Zero bytes holds no memory: Data() stays null and Free does nothing.
  if (bytes == 0) return;
  if (bytes >= kMapThreshold) {
    void* block = rtl::MapHugePageBlock(bytes);
    if (block == nullptr) throw std::bad_alloc();
    data_ = block;
    mapped_ = true;
    return;
  }
  // calloc both zero-fills and checks the size for overflow.
  data_ = std::calloc(bytes, 1);
  if (data_ == nullptr) throw std::bad_alloc();
}

ZeroedBlock::~ZeroedBlock() { Free(); }

ZeroedBlock::ZeroedBlock(ZeroedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      bytes_(std::exchange(other.bytes_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

ZeroedBlock& ZeroedBlock::operator=(ZeroedBlock&& other) noexcept {
  if (this != &other) {
    // The current block is released before the other's is taken, so it cannot leak.
    Free();
    data_ = std::exchange(other.data_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
    mapped_ = std::exchange(other.mapped_, false);
  }
  return *this;
}

void ZeroedBlock::Free() noexcept {
  if (data_ == nullptr) return;
  if (mapped_) {
    rtl::UnmapHugePageBlock(data_, bytes_);
  } else {
    std::free(data_);
  }
  // Null marks the block as released, so a later Free, such as the destructor's after a move, does
  // nothing.
  data_ = nullptr;
}

}  // namespace udre
