#pragma once
// A tick box with a caption. Ticking raises no event of its own here.
#include "platform/ui/Control.h"

namespace platform {

class CheckBox : public Control {
 public:
  CheckBox() : Control(Kind::CheckBox) {}
  bool Value() const { return value_; }
  void setValue(bool v);
  const String& Caption() const { return caption_; }
  void setCaption(const String& c);
  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;

 private:
  bool value_ = false;
  String caption_;
};

}  // namespace platform
