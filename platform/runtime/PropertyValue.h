#pragma once
// One design value of a control or window, as layout tables hold them.
#include <variant>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/text/Text.h"

namespace platform {

using PropertyValue = std::variant<bool, int32_t, double, String, Color>;

struct Property {
  const char* name;
  PropertyValue value;
};

using PropertyList = std::vector<Property>;

}  // namespace platform
