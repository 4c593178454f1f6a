/*
 * Evolves the pseudorange correction and UDREI of each slot by one second per Advance call, with
 * every draw taken from the one Random in a fixed order per slot. The accessors read the state
 * left by the last Advance.
 */
#include "loggen/correction_model.h"

#include <algorithm>

namespace loggen {
namespace {

constexpr double kSpellStartChance = 1.0 / 3600;  // about one spell per satellite-hour
constexpr double kBaseChangeChance = 1.0 / 900;
constexpr double kRateStep = 0.002;  // random change of the rate, m/s per second
constexpr double kRateDamping = 0.995;
constexpr double kPull = 0.0002;  // pull back towards zero, per second
constexpr double kPrcLimit = 250.0;

}  // namespace

CorrectionModel::CorrectionModel(int slotCount, uint64_t seed, bool noMonitoredPrn)
    : random_(seed), noMonitoredPrn_(noMonitoredPrn), slots_(static_cast<size_t>(slotCount)) {
  for (Slot& s : slots_) {
    s.prc = (random_.Uniform() - 0.5) * 40.0;
    s.baseUdrei = 2 + random_.Below(6);
  }
}

void CorrectionModel::Advance() {
  for (Slot& s : slots_) {
    // The rate random-walks but shrinks by 0.5 % each second, and the pull returns 0.02 % of the
    // correction towards zero, so both stay bounded. The clamp keeps the correction within ±250 m.
    s.rate = (s.rate + (random_.Uniform() - 0.5) * kRateStep) * kRateDamping;
    s.prc = std::clamp(s.prc + s.rate - s.prc * kPull, -kPrcLimit, kPrcLimit);

    if (s.spellSeconds > 0) {
      --s.spellSeconds;
    } else if (random_.Chance(kSpellStartChance)) {
      s.spellSeconds = 60 + random_.Below(840);
      s.spellUdrei = random_.Chance(0.7) ? 14 : 15;
    }
    if (random_.Chance(kBaseChangeChance))
      s.baseUdrei = std::clamp(s.baseUdrei + (random_.Chance(0.5) ? 1 : -1), 0, 11);
  }
}

int CorrectionModel::Udrei(int slot) const {
  const Slot& s = slots_[slot];
  // A running spell overrides both the base value and the no-monitoring setting.
  if (s.spellSeconds > 0) return s.spellUdrei;
  return noMonitoredPrn_ ? 14 : s.baseUdrei;
}

}  // namespace loggen
