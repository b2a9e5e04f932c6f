/*
 * Defines TextArea1's hookup, run by a clone's constructor: member text changes reach its
 * Window2's handler.
 */
#include "window/Window2TextArea1.h"

template class Window2SetMember<Window2TextArea1, platform::TextArea>;

#include "platform/runtime/NilObjectException.h"
#include "window/Window2.h"

void Window2TextArea1::Hook(Window2TextArea1& member) {
  Window2* window = dynamic_cast<Window2*>(member.host());
  if (!window) throw platform::NilObjectException("Window2.TextArea1 is not on a Window2");
  // Captures the window found at hookup time, not looked up per event.
  member.addEventHandler(platform::ControlEvent::TextChange, [window](platform::Control& sender) {
    window->TextArea1_TextChange(static_cast<platform::TextArea&>(sender));
  });
}
