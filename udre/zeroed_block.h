// One block of zero-filled memory.
//
// Large blocks are mapped straight from the system and marked for huge
// pages: the epoch tables reserve hundreds of megabytes, and with 4 KiB pages
// the page faults of filling them cost more than the decoding. Pages no row
// ever touches cost neither time nor memory.
#pragma once

#include <cstddef>

namespace udre {

class ZeroedBlock {
 public:
  ZeroedBlock() = default;
  explicit ZeroedBlock(std::size_t bytes);  // std::bad_alloc when it cannot be had
  ~ZeroedBlock();
  ZeroedBlock(ZeroedBlock&& other) noexcept;
  ZeroedBlock& operator=(ZeroedBlock&& other) noexcept;
  ZeroedBlock(const ZeroedBlock&) = delete;
  ZeroedBlock& operator=(const ZeroedBlock&) = delete;

  void* Data() const { return data_; }
  std::size_t Bytes() const { return bytes_; }

 private:
  void Free() noexcept;

  void* data_ = nullptr;
  std::size_t bytes_ = 0;
  bool mapped_ = false;
};

}  // namespace udre
