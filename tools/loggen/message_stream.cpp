/*
 * Turns GeneratorOptions into one message per second. NextType picks the type, Encode fills it
 * from the CorrectionModel, and Next seals the message and then advances the model and the clock.
 * The model, the spare-type cursor and the per-block IODFs carry state between calls, so each call
 * of Next is the following second.
 */
#include "loggen/message_stream.h"

#include <algorithm>

#include "loggen/messages.h"

namespace loggen {
namespace {

// Drops PRNs outside 1..kMaskBitCount, sorts the rest and removes duplicates, so slot i is the
// i-th masked PRN in ascending order.
std::vector<int> NormalisedMask(std::vector<int> prns) {
  std::erase_if(prns, [](int prn) { return prn < 1 || prn > kMaskBitCount; });
  std::sort(prns.begin(), prns.end());
  prns.erase(std::unique(prns.begin(), prns.end()), prns.end());
  return prns;
}

}  // namespace

std::vector<int> GeneratorOptions::DefaultMask() {
  std::vector<int> prns;
  for (int prn = 1; prn <= 32; ++prn) prns.push_back(prn);
  prns.push_back(120);
  return prns;
}

std::vector<int> GeneratorOptions::DefaultSpareTypes() {
  return {6, 7, 9, 6, 10, 12, 6, 17, 18, 6, 25, 26, 6, 63, 0};
}

// Relies on mask_ being declared, and so built, before blocks_ and model_. With 13 slots per
// block, the default 33 PRNs give (33 + 12) / 13 = 3 blocks.
MessageStream::MessageStream(const GeneratorOptions& options)
    : options_(options),
      mask_(NormalisedMask(options.mask)),
      // Types 2 to 5 cover slots 0 to 51; slots beyond have no fast-correction message.
      blocks_(std::min<int>(
          4, (static_cast<int>(mask_.size()) + kFastCorrectionsPerBlock - 1) / kFastCorrectionsPerBlock)),
      model_(static_cast<int>(mask_.size()), options.seed, options.noMonitoredPrn) {}

LogMessage MessageStream::Next(bool startsFile) {
  LogMessage message;
  message.time = AddSeconds(options_.start, second_);
  message.type = NextType(startsFile);
  message.bits = Encode(message.type);
  SealMessage(message.bits, sequence_++);
  // The message was encoded from the model as it stood before this second's Advance.
  model_.Advance();
  ++second_;
  return message;
}

int MessageStream::NextType(bool startsFile) {
  if ((startsFile && options_.maskFirstInFile) ||
      (options_.maskEvery > 0 && second_ % options_.maskEvery == 0))
    return 1;
  // The cycle is at least blocks_ long, so every block fits. With the defaults it is 6 seconds:
  // positions 0-2 are types 2-4 and positions 3-5 are spares. A type 1 sent in a fast-correction
  // position replaces that block for the cycle.
  const int cycle = std::max(options_.fastCycle, std::max(blocks_, 1));
  const int position = static_cast<int>(second_ % cycle);
  if (position < blocks_) return 2 + position;
  if (options_.spareTypes.empty()) return 63;
  const int type = options_.spareTypes[nextSpare_];
  nextSpare_ = (nextSpare_ + 1) % options_.spareTypes.size();
  return type;
}

MessageBits MessageStream::Encode(int type) {
  if (type == 1) return EncodePrnMask(mask_, options_.iodp);
  if (type >= 2 && type <= 5) return EncodeFastCorrectionBlock(type - 2);
  if (type == 6) {
    std::vector<int> udreis;
    for (int slot = 0; slot < std::min<int>(model_.SlotCount(), kIntegrityUdreis); ++slot)
      udreis.push_back(model_.Udrei(slot));
    return EncodeIntegrity(iodf_, udreis);
  }
  if (type == 24) return EncodeMixedBlock();
  // Fillers draw from the model's generator, so the choice of types sent changes the later
  // corrections of a given seed.
  Random& random = model_.Rng();
  return EncodeFiller(type, {random.Next(), random.Next(), random.Next(), random.Next()});
}

MessageBits MessageStream::EncodeFastCorrectionBlock(int block) {
  std::vector<double> prcs;
  std::vector<int> udreis;
  const int first = kFastCorrectionsPerBlock * block;
  const int end = std::min(first + kFastCorrectionsPerBlock, model_.SlotCount());
  for (int slot = first; slot < end; ++slot) {
    prcs.push_back(model_.Prc(slot));
    udreis.push_back(model_.Udrei(slot));
  }
  iodf_[block] = (iodf_[block] + 1) % 3;  // 3 would mean an alarm
  return EncodeFastCorrections(2 + block, iodf_[block], options_.iodp, prcs, udreis);
}

// Type 24 carries the first six slots of the last block of 13, as for a mask whose last
// block is only partly filled.
MessageBits MessageStream::EncodeMixedBlock() {
  const int block = std::max(blocks_ - 1, 0);
  std::vector<double> prcs;
  std::vector<int> udreis;
  const int first = kFastCorrectionsPerBlock * block;
  const int end = std::min(first + kMixedCorrections, model_.SlotCount());
  for (int slot = first; slot < end; ++slot) {
    prcs.push_back(model_.Prc(slot));
    udreis.push_back(model_.Udrei(slot));
  }
  // Uses the block's current IODF without advancing it, unlike types 2-5. With an empty mask the
  // block is 0 and no slots are sent.
  return EncodeMixed(prcs, udreis, options_.iodp, block, iodf_[block]);
}

}  // namespace loggen
