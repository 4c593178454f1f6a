// The fast corrections and UDREIs of the masked satellites, second by second: corrections
// wander smoothly within a few tens of metres; UDREIs stay low, with occasional spells of
// 14 (not monitored) or 15 (do not use). With `noMonitoredPrn` every UDREI is 14 or 15.
#pragma once

#include <cstdint>
#include <vector>

#include "loggen/random.h"

namespace loggen {

class CorrectionModel {
 public:
  CorrectionModel(int slotCount, uint64_t seed, bool noMonitoredPrn);

  void Advance();  // one second on

  int SlotCount() const { return static_cast<int>(slots_.size()); }
  double Prc(int slot) const { return slots_[slot].prc; }  // metres
  int Udrei(int slot) const;

  Random& Rng() { return random_; }

 private:
  struct Slot {
    double prc = 0.0;
    double rate = 0.0;     // metres per second
    int baseUdrei = 4;     // value while monitored
    int spellSeconds = 0;  // seconds left of a 14/15 spell
    int spellUdrei = 14;
  };

  Random random_;
  bool noMonitoredPrn_;
  std::vector<Slot> slots_;
};

}  // namespace loggen
