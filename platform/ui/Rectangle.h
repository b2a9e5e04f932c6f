/*
 * Declares a control whose fill, border width and edge colours are public fields; assigning them
 * directly reports no change, unlike setting them through apply.
 */
#pragma once
// A filled panel with a border.
#include "platform/ui/Control.h"

namespace platform {

class Rectangle : public Control {
 public:
  Rectangle() : Control(Kind::Rectangle) {}
  Color FillColor{0xFFFFFF};
  int32_t BorderWidth = 1;
  Color TopLeftColor{0x000000};
  Color BottomRightColor{0x000000};
  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;
};

}  // namespace platform
