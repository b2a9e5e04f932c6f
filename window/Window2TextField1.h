#pragma once
// The control set "TextField1" of the review window.
// Member k shows file group k's name, read-only.
#include "platform/ui/TextEdit.h"
#include "window/Window2SetMember.h"

class Window2TextField1 : public Window2SetMember<Window2TextField1, platform::TextField> {
 public:
  static constexpr const char* kSetName = "TextField1";
  static constexpr const char* kBaseName = "TextField";
};

extern template class Window2SetMember<Window2TextField1, platform::TextField>;
