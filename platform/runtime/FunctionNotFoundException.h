#pragma once
// A call went through a plug-in entry that the binding step did not find.
#include "platform/runtime/RuntimeException.h"

namespace platform {

class FunctionNotFoundException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  const char* className() const override { return "FunctionNotFoundException"; }
};

}  // namespace platform
