/*
 * Owns a menu's children in order through unique pointers and looks them up by name or position;
 * lookups return borrowed pointers, nil when nothing matches.
 */
#include "platform/ui/MenuItem.h"

namespace platform {

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::Append(std::unique_ptr<MenuItem> item) {
  children_.push_back(std::move(item));
  return children_.back().get();
}

MenuItem* MenuItem::Child(const String& name) const {
  for (const auto& child : children_)
    if (child->Name() == name) return child.get();
  return nullptr;
}

MenuItem* MenuItem::Item(int32_t index) const {
  // With three children, index 3 or -1 gives nil.
  if (index < 0 || index >= Count()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

}  // namespace platform
