#pragma once
// The control set "CheckBox3" of the review window.
// Member k is file group k's "No changes to this file" box.
#include "platform/ui/CheckBox.h"
#include "window/Window2SetMember.h"

class Window2CheckBox3 : public Window2SetMember<Window2CheckBox3, platform::CheckBox> {
 public:
  static constexpr const char* kSetName = "CheckBox3";
  static constexpr const char* kBaseName = "CheckBox";
};

extern template class Window2SetMember<Window2CheckBox3, platform::CheckBox>;
