/*
 * Rectangle takes its four look properties by direct assignment and then reports one Look change;
 * every other property is handed to Control.
 */
#include "platform/ui/Rectangle.h"

namespace platform {

bool Rectangle::apply(PropertyId id, const PropertyValue& v) {
  switch (id) {
    case PropertyId::FillColor: FillColor = toColor(v); break;
    case PropertyId::BorderWidth: BorderWidth = toInt32(v); break;
    case PropertyId::TopLeftColor: TopLeftColor = toColor(v); break;
    case PropertyId::BottomRightColor: BottomRightColor = toColor(v); break;
    default: return Control::apply(id, v);
  }
  // Reached only for the four handled ids; unlike Label's setters, an unchanged value still
  // reports Look.
  changed(Look);
  return true;
}

void Rectangle::copyDesignFrom(const Control& other) {
  // Any other control, or a non-Rectangle, copies only the base design.
  if (const auto* o = dynamic_cast<const Rectangle*>(&other)) {
    FillColor = o->FillColor;
    BorderWidth = o->BorderWidth;
    TopLeftColor = o->TopLeftColor;
    BottomRightColor = o->BottomRightColor;
  }
  Control::copyDesignFrom(other);
}

}  // namespace platform
