#pragma once
// A nil object was used.
#include "platform/runtime/RuntimeException.h"

namespace platform {

class NilObjectException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  const char* className() const override { return "NilObjectException"; }
};

}  // namespace platform
