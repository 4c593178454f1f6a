// The application object's part in a run: initialised at the start, its
// event loop entered once after the charts, asked to terminate after a
// failure. The charts draw on hidden forms that the application owns, so the
// chart step brings it along; the decoding knows it only by these calls.
#pragma once

namespace udre {

struct ApplicationHooks {
  void (*Initialize)();
  void (*Run)();
  void (*Terminate)();
};

}  // namespace udre
