// Large blocks of memory on huge pages.
//
// A first touch of a fresh 4 KiB page costs a page fault, which on this
// kind of machine can cost more than filling the page. Blocks of many
// megabytes are therefore mapped straight from the system on a 2 MiB
// boundary and marked for huge pages; pages never touched cost neither
// time nor memory.
#pragma once

#include <cstddef>

namespace rtl {

// Maps `bytes` of zero-filled memory starting on a huge-page boundary, or
// returns nullptr when the system has none to give.
void* MapHugePageBlock(std::size_t bytes);

// Unmaps a block of MapHugePageBlock, given the same size.
void UnmapHugePageBlock(void* block, std::size_t bytes) noexcept;

}  // namespace rtl
