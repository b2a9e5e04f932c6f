#pragma once
// A vertical scroll bar. Its value stays within Minimum to Maximum; a change
// of the value, by the user or by code, raises ValueChanged once.
//
// Its arrows move the value by LineStep, a click in its track and the page
// keys by PageStep. With AcceptFocus it takes the keyboard focus when
// clicked and then answers the arrow, page, Home and End keys. A notch of
// the mouse wheel moves it by the desktop's wheel-scroll lines, each
// WheelStep pixels (LineStep while WheelStep is 0).
#include "platform/ui/Control.h"

namespace platform {

class ScrollBar : public Control {
 public:
  ScrollBar() : Control(Kind::ScrollBar) {}
  int32_t Value() const { return value_; }
  void setValue(int32_t v);
  int32_t Minimum() const { return minimum_; }
  int32_t Maximum() const { return maximum_; }
  // Setting the range clamps the value into it (raising ValueChanged when
  // that moves it).
  void setMinimum(int32_t v);
  void setMaximum(int32_t v);
  int32_t LineStep() const { return lineStep_; }
  void setLineStep(int32_t v);
  int32_t PageStep() const { return pageStep_; }
  void setPageStep(int32_t v);
  bool AcceptFocus() const { return acceptFocus_; }
  void setAcceptFocus(bool v);
  int32_t WheelStep() const { return wheelStep_; }
  void setWheelStep(int32_t v) { wheelStep_ = v; }
  // The pixels one wheel notch moves the value: the desktop's wheel-scroll
  // lines (three by default) times WheelStep, or LineStep when that is 0.
  int32_t wheelNotch() const;
  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;

 private:
  int32_t value_ = 0, minimum_ = 0, maximum_ = 100, lineStep_ = 1, pageStep_ = 20, wheelStep_ = 0;
  bool acceptFocus_ = false;
};

}  // namespace platform
