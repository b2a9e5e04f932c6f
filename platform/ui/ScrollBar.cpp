/*
 * Keeps the scroll bar's value, range and steps, and reports each change. Each setter ignores a
 * value equal to the current one and otherwise marks the content or look changed. The range
 * setters run the value back through setValue, so it stays inside the range and raises
 * ValueChanged only if that moves it.
 */
#include "platform/ui/ScrollBar.h"

#include <QApplication>
#include <algorithm>

namespace platform {

void ScrollBar::setValue(int32_t v) {
  // An upper bound below the minimum counts as the minimum: with Minimum 10 and Maximum 5, every
  // value becomes 10.
  v = std::clamp(v, minimum_, std::max(minimum_, maximum_));
  if (v == value_) return;
  value_ = v;
  changed(Content);
  raise(ControlEvent::ValueChanged);
}

void ScrollBar::setMinimum(int32_t v) {
  if (v == minimum_) return;
  minimum_ = v;
  changed(Content);
  setValue(value_);
}

void ScrollBar::setMaximum(int32_t v) {
  if (v == maximum_) return;
  maximum_ = v;
  changed(Content);
  setValue(value_);
}

void ScrollBar::setLineStep(int32_t v) {
  if (v == lineStep_) return;
  lineStep_ = v;
  changed(Content);
}

void ScrollBar::setPageStep(int32_t v) {
  if (v == pageStep_) return;
  pageStep_ = v;
  changed(Content);
}

void ScrollBar::setAcceptFocus(bool v) {
  if (v == acceptFocus_) return;
  acceptFocus_ = v;
  changed(Look);
}

int32_t ScrollBar::wheelNotch() const {
  // Example: three wheel lines with WheelStep 0 and LineStep 1 give 3; with WheelStep 20 they give
  // 60.
  return QApplication::wheelScrollLines() * (wheelStep_ > 0 ? wheelStep_ : lineStep_);
}

bool ScrollBar::apply(PropertyId id, const PropertyValue& v) {
  switch (id) {
    case PropertyId::Value: setValue(toInt32(v)); return true;
    case PropertyId::Minimum: setMinimum(toInt32(v)); return true;
    case PropertyId::Maximum: setMaximum(toInt32(v)); return true;
    case PropertyId::LineStep: setLineStep(toInt32(v)); return true;
    case PropertyId::PageStep: setPageStep(toInt32(v)); return true;
    case PropertyId::AcceptFocus: setAcceptFocus(toBool(v)); return true;
    default: return Control::apply(id, v);
  }
}

void ScrollBar::copyDesignFrom(const Control& other) {
  // The fields are copied directly, so the value is not clamped here and no event is raised.
  if (const auto* o = dynamic_cast<const ScrollBar*>(&other)) {
    value_ = o->value_;
    minimum_ = o->minimum_;
    maximum_ = o->maximum_;
    lineStep_ = o->lineStep_;
    pageStep_ = o->pageStep_;
    wheelStep_ = o->wheelStep_;
    acceptFocus_ = o->acceptFocus_;
  }
  Control::copyDesignFrom(other);
}

}  // namespace platform
