// The broadcast of one GEO, one message per second: which type goes out each second and
// the encoded message, from the correction model.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "loggen/civil_time.h"
#include "loggen/correction_model.h"
#include "loggen/message_bits.h"

namespace loggen {

struct GeneratorOptions {
  int geoPrn = 120;                       // characters 1-3 of every line
  CivilTime start{2024, 3, 1, 0, 0, 0};   // time of the first message
  std::vector<int> mask = DefaultMask();  // PRNs set in the type-1 mask
  int iodp = 1;
  uint64_t seed = 1;
  bool noMonitoredPrn = false;  // every UDREI 14 or 15

  // Schedule. A type 1 goes out every `maskEvery` seconds (0: never by period) and, with
  // `maskFirstInFile`, as the first message of every log. The fast-correction types the mask
  // needs (2 for slots 0-12, 3 for 13-25, ...) go out once per `fastCycle` seconds, in the
  // first seconds of the cycle; every other second takes the next of `spareTypes` in turn
  // (6 integrity, 24 mixed, anything else a filler).
  int maskEvery = 30;
  bool maskFirstInFile = true;
  int fastCycle = 6;
  std::vector<int> spareTypes = DefaultSpareTypes();

  static std::vector<int> DefaultMask();        // 1-32 and 120: 33 PRNs
  static std::vector<int> DefaultSpareTypes();  // 6, 7, 9, 6, 10, 12, 6, 17, 18, 6, 25, 26, 6, 63, 0
};

struct LogMessage {
  CivilTime time;
  int type = 0;
  MessageBits bits;
};

class MessageStream {
 public:
  explicit MessageStream(const GeneratorOptions& options);

  // The message of the next second; `startsFile` marks the first message of a log.
  LogMessage Next(bool startsFile);

  const std::vector<int>& MaskPrns() const { return mask_; }  // ascending, unique, 1..210
  int FastCorrectionBlocks() const { return blocks_; }

 private:
  int NextType(bool startsFile);
  MessageBits Encode(int type);
  MessageBits EncodeFastCorrectionBlock(int block);
  MessageBits EncodeMixedBlock();

  GeneratorOptions options_;
  std::vector<int> mask_;
  int blocks_ = 0;
  CorrectionModel model_;
  int64_t second_ = 0;     // seconds since the start
  uint64_t sequence_ = 0;  // messages sent, for the preamble
  size_t nextSpare_ = 0;
  std::array<int, 4> iodf_{};
};

}  // namespace loggen
