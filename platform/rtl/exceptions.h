// Failure classes of the run-time layer. Every failing file or console
// operation raises EInOutError, every failing text-to-number or date
// conversion EConvertError; both derive from Exception.
#pragma once

#include <stdexcept>

namespace rtl {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace rtl
