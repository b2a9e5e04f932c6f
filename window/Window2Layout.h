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

class Window2Layout {
 public:
  struct ControlDesign {
    const char* name;
    // Makes the control on the window's behalf and constructs it (a set
    // member with its design constructor, index 0); it is not registered.
    platform::Control* (*make)(platform::Window&);
    bool showsText;  // gets the text unit before its values
    platform::PropertyList values;
  };

  static const platform::PropertyList& WindowValues();
  static const std::vector<ControlDesign>& Controls();
  // The design values of the control of that name; NilObjectException when
  // there is none.
  static const platform::PropertyList& DesignValues(const char* name);
};
