#pragma once
// A static text.
#include "platform/ui/Control.h"

namespace platform {

class Label : public Control {
 public:
  Label() : Control(Kind::Label) {}
  const String& Text() const { return text_; }
  void setText(const String& t);
  Color TextColor() const { return textColor_; }
  void setTextColor(Color c);
  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;

 private:
  String text_;
  Color textColor_{0x000000};
};

}  // namespace platform
