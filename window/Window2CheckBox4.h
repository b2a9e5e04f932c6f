#pragma once
// The control set "CheckBox4" of the review window.
// Member i is match row i's "No" box.
#include "platform/ui/CheckBox.h"
#include "window/Window2SetMember.h"

class Window2CheckBox4 : public Window2SetMember<Window2CheckBox4, platform::CheckBox> {
 public:
  static constexpr const char* kSetName = "CheckBox4";
  static constexpr const char* kBaseName = "CheckBox";
};

extern template class Window2SetMember<Window2CheckBox4, platform::CheckBox>;
