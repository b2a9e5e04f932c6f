#pragma once
// A tick box with a caption. Ticking raises no event of its own here.
// Copies of one design share their caption's bytes.
#include "platform/runtime/SharedText.h"
#include "platform/ui/Control.h"

namespace platform {

class CheckBox : public Control {
 public:
  CheckBox() : Control(Kind::CheckBox) {}
  bool Value() const { return value_; }
  void setValue(bool v);
  const String& Caption() const { return caption_.str(); }
  void setCaption(const String& c);
  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;

 private:
  bool value_ = false;
  SharedText caption_;
};

}  // namespace platform
