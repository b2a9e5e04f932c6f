/*
 * Label's setters store a value only when it differs, then report Content for the text or Look for
 * the colour. Property values go through the same setters.
 */
#include "platform/ui/Label.h"

namespace platform {

void Label::setText(const String& t) {
  if (t == text_.str()) return;
  text_ = SharedText(t);
  changed(Content);
}

void Label::setTextColor(Color c) {
  if (c == textColor_) return;
  textColor_ = c;
  changed(Look);
}

bool Label::apply(PropertyId id, const PropertyValue& v) {
  switch (id) {
    case PropertyId::Text: setText(toString(v)); return true;
    case PropertyId::TextColor: setTextColor(toColor(v)); return true;
    default: return Control::apply(id, v);
  }
}

void Label::copyDesignFrom(const Control& other) {
  if (other.kind() == Kind::Label) {
    const auto* o = static_cast<const Label*>(&other);
    // The SharedText itself is assigned, not its string, so the copy shares the design's bytes; no
    // change is reported here.
    text_ = o->text_;
    textColor_ = o->textColor_;
  }
  Control::copyDesignFrom(other);
}

}  // namespace platform
