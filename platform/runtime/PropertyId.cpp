/*
 * Maps property names to PropertyId through a fixed name table and converts PropertyValue variants
 * to plain types. The const char* overload caches results per thread by pointer, rechecking the
 * stored text on each hit, while the String overload goes straight to the table; names not in the
 * table give Unknown.
 */
#include "platform/runtime/PropertyId.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace platform {

namespace {

// Built once on first call; its keys view string literals, so they stay valid for the program's
// life.
const std::unordered_map<std::string_view, PropertyId>& byName() {
  static const std::unordered_map<std::string_view, PropertyId> table = {
      {"Name", PropertyId::Name}, {"Index", PropertyId::Index}, {"InitialParent", PropertyId::InitialParent},
      {"Left", PropertyId::Left}, {"Top", PropertyId::Top}, {"Width", PropertyId::Width},
      {"Height", PropertyId::Height}, {"LockLeft", PropertyId::LockLeft}, {"LockTop", PropertyId::LockTop},
      {"LockRight", PropertyId::LockRight}, {"LockBottom", PropertyId::LockBottom},
      {"Enabled", PropertyId::Enabled}, {"Visible", PropertyId::Visible}, {"TabIndex", PropertyId::TabIndex},
      {"TabStop", PropertyId::TabStop}, {"Text", PropertyId::Text}, {"TextColor", PropertyId::TextColor},
      {"BackColor", PropertyId::BackColor}, {"ReadOnly", PropertyId::ReadOnly},
      {"LimitText", PropertyId::LimitText}, {"AcceptTabs", PropertyId::AcceptTabs},
      {"Alignment", PropertyId::Alignment}, {"Border", PropertyId::Border},
      {"LineSpacing", PropertyId::LineSpacing}, {"Multiline", PropertyId::Multiline},
      {"ScrollbarVertical", PropertyId::ScrollbarVertical}, {"Caption", PropertyId::Caption},
      {"Value", PropertyId::Value}, {"Minimum", PropertyId::Minimum}, {"Maximum", PropertyId::Maximum},
      {"LineStep", PropertyId::LineStep}, {"PageStep", PropertyId::PageStep},
      {"AcceptFocus", PropertyId::AcceptFocus},
      {"FillColor", PropertyId::FillColor}, {"BorderWidth", PropertyId::BorderWidth},
      {"TopLeftColor", PropertyId::TopLeftColor}, {"BottomRightColor", PropertyId::BottomRightColor},
  };
  return table;
}

PropertyId lookup(std::string_view name) {
  auto it = byName().find(name);
  return it == byName().end() ? PropertyId::Unknown : it->second;
}

struct CachedName {
  PropertyId id;
  String text;  // the text the pointer held when cached; checked at every hit
};

}  // namespace

PropertyId propertyIdOf(const char* name) {
  if (!name) return PropertyId::Unknown;
  // Keyed by pointer: a hit whose stored text differs from what the pointer now holds falls
  // through to a fresh lookup and overwrites the entry.
  thread_local std::unordered_map<const char*, CachedName> cache;
  auto it = cache.find(name);
  if (it != cache.end() && it->second.text == name) return it->second.id;
  PropertyId id = lookup(name);
  cache[name] = CachedName{id, name};
  return id;
}

PropertyId propertyIdOf(const String& name) { return lookup(name); }

int32_t toInt32(const PropertyValue& v) {
  if (auto p = std::get_if<int32_t>(&v)) return *p;
  if (auto p = std::get_if<double>(&v)) {
    if (!std::isfinite(*p)) return 0;
    // Rounds, then clamps to the int32 range before casting, so 3e9 gives 2147483647 and -2.5
    // rounds away from zero to -3.
    return static_cast<int32_t>(std::clamp(std::round(*p), -2147483648.0, 2147483647.0));
  }
  if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
  // A colour becomes its rgb field: 0x00FF00 gives 65280.
  if (auto p = std::get_if<Color>(&v)) return static_cast<int32_t>(p->rgb);
  return 0;
}

double toDouble(const PropertyValue& v) {
  if (auto p = std::get_if<double>(&v)) return *p;
  // Any value that is not a double goes through toInt32, so true gives 1.0 and a String gives 0.0.
  return toInt32(v);
}

bool toBool(const PropertyValue& v) {
  if (auto p = std::get_if<bool>(&v)) return *p;
  if (auto p = std::get_if<int32_t>(&v)) return *p != 0;
  return false;
}

String toString(const PropertyValue& v) {
  if (auto p = std::get_if<String>(&v)) return *p;
  return String();
}

Color toColor(const PropertyValue& v) {
  if (auto p = std::get_if<Color>(&v)) return *p;
  // Only the low 24 bits are kept: -1 gives 0xFFFFFF.
  if (auto p = std::get_if<int32_t>(&v)) return Color{static_cast<uint32_t>(*p) & 0xFFFFFFu};
  return Color{};
}

}  // namespace platform
