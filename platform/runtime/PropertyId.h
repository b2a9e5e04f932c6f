#pragma once
// The design-value names that controls apply themselves, and the conversions
// of design values to the types the controls hold.
//
// Names are resolved once per distinct name text: a layout table applied to
// 100,000 clones costs one cached lookup per value, not a chain of string
// comparisons.
#include "platform/runtime/PropertyValue.h"

namespace platform {

enum class PropertyId {
  Unknown,
  Name, Index, InitialParent,
  Left, Top, Width, Height,
  LockLeft, LockTop, LockRight, LockBottom,
  Enabled, Visible, TabIndex, TabStop,
  Text, TextColor, BackColor, ReadOnly, LimitText, AcceptTabs, Alignment, Border,
  LineSpacing, Multiline, ScrollbarVertical,
  Caption, Value, Minimum, Maximum, LineStep, PageStep, AcceptFocus,
  FillColor, BorderWidth, TopLeftColor, BottomRightColor,
};

PropertyId propertyIdOf(const char* name);
PropertyId propertyIdOf(const String& name);

// Conversions: a number of any kind, a Boolean, a text or a colour (an Int32
// 0xRRGGBB counts as a colour). A value of another kind gives the type's
// zero value.
int32_t toInt32(const PropertyValue& v);
double toDouble(const PropertyValue& v);
bool toBool(const PropertyValue& v);
String toString(const PropertyValue& v);
Color toColor(const PropertyValue& v);

}  // namespace platform
