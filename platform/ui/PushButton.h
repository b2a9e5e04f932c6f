#pragma once
// A button; pressing it while enabled raises Action.
#include "platform/ui/Control.h"

namespace platform {

class PushButton : public Control {
 public:
  PushButton() : Control(Kind::PushButton) {}
  const String& Caption() const { return caption_; }
  void setCaption(const String& c);
  // What a click does: raises Action when enabled, nothing otherwise.
  void push();
  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;

 private:
  String caption_;
};

}  // namespace platform
