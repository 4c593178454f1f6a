// Blocks of memory for long tables and value lists.
//
// A first touch of a fresh 4 KiB page costs a page fault, which on this kind
// of machine can cost more than filling the page: decoding a month of logs
// takes three times as long when its tables are on small pages. Large blocks
// are therefore mapped straight from the system on a 2 MiB boundary and
// marked for huge pages; when such a mapping cannot be had, a plain one of the
// size asked for serves. Pages never touched cost neither time nor memory.
// Small blocks come from the heap.
//
// Charts of a run each need value lists about as long as the one before, so
// a large block taken for reuse is kept when it is given back, for the next
// such block, instead of going back to the system, where a new block would
// cost a page fault per page again.
#pragma once

#include <cstddef>

namespace memory {

// Blocks of at least this many bytes are mapped; smaller ones come from the heap.
inline constexpr std::size_t kMappedBlockBytes = std::size_t{4} << 20;

class Block {
 public:
  Block() = default;
  // At least `bytes` zero bytes, never a kept block. Raises std::bad_alloc
  // when they cannot be had.
  static Block Zeroed(std::size_t bytes);
  // At least `bytes` bytes of any content: a kept block when one is large
  // enough. A large one is kept for reuse when it is given back. Raises
  // std::bad_alloc when none can be had.
  static Block Reusable(std::size_t bytes);

  ~Block();
  Block(Block&& other) noexcept;
  Block& operator=(Block&& other) noexcept;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  void* Data() const { return data_; }
  std::size_t Bytes() const { return bytes_; }

  // The whole huge pages of a mapped block within [from, from + bytes) go
  // back to the system; they read as zeros afterwards. For a caller that
  // will not read them again. A heap block keeps its memory.
  void GiveBackPages(const void* from, std::size_t bytes) noexcept;

 private:
  enum class Source { kNone, kHeap, kMapped, kReusableMapping };
  Block(void* data, std::size_t bytes, Source source) : data_(data), bytes_(bytes), source_(source) {}
  void Free() noexcept;

  void* data_ = nullptr;
  std::size_t bytes_ = 0;
  Source source_ = Source::kNone;
};

}  // namespace memory
