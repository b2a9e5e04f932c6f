/*
 * Each setter stores a new value and reports a content change only when it differs; apply routes
 * the Value and Caption properties to the setters and hands every other one to Control.
 */
#include "platform/ui/CheckBox.h"

namespace platform {

void CheckBox::setValue(bool v) {
  if (v == value_) return;
  value_ = v;
  changed(Content);
}

void CheckBox::setCaption(const String& c) {
  if (c == caption_.str()) return;
  caption_ = SharedText(c);
  changed(Content);
}

bool CheckBox::apply(PropertyId id, const PropertyValue& v) {
  switch (id) {
    case PropertyId::Value: setValue(toBool(v)); return true;
    case PropertyId::Caption: setCaption(toString(v)); return true;
    default: return Control::apply(id, v);
  }
}

void CheckBox::copyDesignFrom(const Control& other) {
  // Only another check box has these values to copy; the base copy runs for any kind.
  if (other.kind() == Kind::CheckBox) {
    const auto* o = static_cast<const CheckBox*>(&other);
    value_ = o->value_;
    caption_ = o->caption_;
  }
  Control::copyDesignFrom(other);
}

}  // namespace platform
