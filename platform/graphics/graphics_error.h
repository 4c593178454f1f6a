// Failure of a figure operation; the run-time entries turn it into the
// numeric run-time's error.
#pragma once

#include <stdexcept>

namespace graphics {

class GraphicsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace graphics
