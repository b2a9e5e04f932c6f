#pragma once
// The review window's fixed layout, as data: the window's own values and
// its sixteen controls in creation order, each with its design values. The
// six control-set members here are member 0 of their sets; a clone of a set
// starts from the same values.
#include <vector>

#include "platform/ui/Control.h"
#include "platform/runtime/PropertyValue.h"

namespace platform {
class Window;
}

namespace layout {

struct ControlDesign {
  const char* name;
  // Makes the control on the window's behalf and constructs it; it is not
  // registered. Nil for member 0 of a control set, which the window makes
  // through its set (see Window2Sets.h).
  platform::Control* (*make)(platform::Window&);
  bool showsText;  // gets the text unit before its values
  platform::PropertyList values;
};

const platform::PropertyList& windowValues();
const std::vector<ControlDesign>& controls();
// The design values of the control of that name; NilObjectException when
// there is none.
const platform::PropertyList& designValues(const char* name);

}  // namespace layout
