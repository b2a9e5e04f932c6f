#pragma once
// A file could not be found, opened, read or written. The message names the
// path and the system's reason.
#include "platform/runtime/RuntimeException.h"

namespace platform {

class IOException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  const char* className() const override { return "IOException"; }
};

}  // namespace platform
