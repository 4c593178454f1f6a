#include "series_storage.h"

#include <algorithm>
#include <mutex>

#include "rtl/huge_page_memory.h"

namespace chartseries {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Two charts of two long series with x and y each.
constexpr std::size_t kBlocksKept = 8;

struct Block {
  void* data;
  std::size_t bytes;
};

class BlockStore {
 public:
  void* Take(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto fitting = kept_.end();
    for (auto b = kept_.begin(); b != kept_.end(); ++b) {
      if (b->bytes >= bytes && (fitting == kept_.end() || b->bytes < fitting->bytes)) fitting = b;
    }
    Block block;
    if (fitting != kept_.end()) {
      block = *fitting;
      kept_.erase(fitting);
    } else {
      const std::size_t whole_pages = (bytes + kHugePage - 1) / kHugePage * kHugePage;
      if (whole_pages < bytes) throw std::bad_alloc();
      block = {rtl::MapHugePageBlock(whole_pages), whole_pages};
      if (block.data == nullptr) throw std::bad_alloc();
    }
    lent_.push_back(block);
    return block.data;
  }

  void GiveBack(void* data) noexcept {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto lent =
        std::find_if(lent_.begin(), lent_.end(), [data](const Block& b) { return b.data == data; });
    if (lent == lent_.end()) return;
    const Block block = *lent;
    lent_.erase(lent);
    if (kept_.size() < kBlocksKept) {
      kept_.push_back(block);  // never throws: kept_ has room, reserved below
    } else {
      rtl::UnmapHugePageBlock(block.data, block.bytes);
    }
  }

  BlockStore() { kept_.reserve(kBlocksKept); }

 private:
  std::mutex mutex_;
  std::vector<Block> lent_;
  std::vector<Block> kept_;
};

// Never destroyed: series in static storage may give blocks back after
// every other static object is gone.
BlockStore& Store() {
  static BlockStore* const store = new BlockStore;
  return *store;
}

}  // namespace

void* TakeLongBlock(std::size_t bytes) { return Store().Take(bytes); }

void GiveBackLongBlock(void* block) noexcept { Store().GiveBack(block); }

}  // namespace chartseries
