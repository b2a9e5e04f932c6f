#pragma once
// The control set "TextField2" of the review window.
// Member i shows match row i's line number, read-only; red while the row is changed.
#include "platform/ui/TextEdit.h"
#include "window/Window2SetMember.h"

class Window2TextField2 : public Window2SetMember<Window2TextField2, platform::TextField> {
 public:
  static constexpr const char* kSetName = "TextField2";
  static constexpr const char* kBaseName = "TextField";
};

extern template class Window2SetMember<Window2TextField2, platform::TextField>;
