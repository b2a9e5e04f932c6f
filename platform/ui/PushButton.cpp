/*
 * The caption setter reports Content only on a real change, and push raises Action only while
 * enabled. Every property but Caption is handed to Control.
 */
#include "platform/ui/PushButton.h"

namespace platform {

void PushButton::setCaption(const String& c) {
  if (c == caption_) return;
  caption_ = c;
  changed(Content);
}

void PushButton::push() {
  if (Enabled()) raise(ControlEvent::Action);
}

bool PushButton::apply(PropertyId id, const PropertyValue& v) {
  if (id != PropertyId::Caption) return Control::apply(id, v);
  setCaption(toString(v));
  return true;
}

void PushButton::copyDesignFrom(const Control& other) {
  // dynamic_cast also accepts subclasses; any other control copies only the base design.
  if (const auto* o = dynamic_cast<const PushButton*>(&other)) caption_ = o->caption_;
  Control::copyDesignFrom(other);
}

}  // namespace platform
