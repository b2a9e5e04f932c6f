#pragma once
// The control set "Label3" of the review window.
// Member i is the "changes" caption under match row i's "No" box.
#include "platform/ui/Label.h"
#include "window/Window2SetMember.h"

class Window2Label3 : public Window2SetMember<Window2Label3, platform::Label> {
 public:
  static constexpr const char* kSetName = "Label3";
  static constexpr const char* kBaseName = "Label";
};

extern template class Window2SetMember<Window2Label3, platform::Label>;
