#pragma once
// The control set "TextArea1" of the review window.
// Member i holds match row i's text, editable. Every member, clone or
// design member, is hooked to the window's text-change handler exactly once.
#include "platform/ui/TextEdit.h"
#include "window/Window2SetMember.h"

class Window2TextArea1 : public Window2SetMember<Window2TextArea1, platform::TextArea> {
 public:
  static constexpr const char* kSetName = "TextArea1";
  static constexpr const char* kBaseName = "TextArea";
  // Installs the member's TextChange handler: the window's
  // TextArea1_TextChange. NilObjectException when the member's window is not
  // a Window2.
  static void Hook(Window2TextArea1& member);
};

extern template class Window2SetMember<Window2TextArea1, platform::TextArea>;
