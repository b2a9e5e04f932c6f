#pragma once
// A static text. Copies of one design share its bytes.
#include "platform/runtime/SharedText.h"
#include "platform/ui/Control.h"

namespace platform {

class Label : public Control {
 public:
  Label() : Control(Kind::Label) {}
  const String& Text() const { return text_.str(); }
  void setText(const String& t);
  Color TextColor() const { return textColor_; }
  void setTextColor(Color c);
  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;

 private:
  Color textColor_{0x000000};
  SharedText text_;
};

}  // namespace platform
