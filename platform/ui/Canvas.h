#pragma once
// A container: the controls whose parent it is move with it.
#include "platform/ui/Control.h"

namespace platform {

class Canvas : public Control {
 public:
  Canvas() : Control(Kind::Canvas) {}
};

}  // namespace platform
