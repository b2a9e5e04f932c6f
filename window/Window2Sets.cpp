/*
 * Compiles the set-member template for each of the six sets and maps a set's name to the maker of
 * its member 0 on a window.
 */
#include "window/Window2Sets.h"

#include <cstring>

// These explicit instantiations match the header's extern template declarations, which keep other
// units from instantiating them.
template class Window2SetMember<Window2TextField1, platform::TextField>;
template class Window2SetMember<Window2TextField2, platform::TextField>;
template class Window2SetMember<Window2TextArea1, platform::TextArea>;
template class Window2SetMember<Window2CheckBox3, platform::CheckBox>;
template class Window2SetMember<Window2CheckBox4, platform::CheckBox>;
template class Window2SetMember<Window2Label3, platform::Label>;

platform::Control* makeDesignMember(const char* setName, platform::Window& window) {
  using Maker = platform::Control* (*)(platform::Window&);
  static const std::pair<const char*, Maker> kMakers[] = {
      {"TextField1", &Window2TextField1::makeDesignMember},
      {"TextField2", &Window2TextField2::makeDesignMember},
      {"TextArea1", &Window2TextArea1::makeDesignMember},
      {"CheckBox3", &Window2CheckBox3::makeDesignMember},
      {"CheckBox4", &Window2CheckBox4::makeDesignMember},
      {"Label3", &Window2Label3::makeDesignMember},
  };
  // Exact, case-sensitive match: "Label3" reaches the last maker; "label3" reaches none and yields
  // nil.
  for (const auto& [name, make] : kMakers)
    if (std::strcmp(name, setName) == 0) return make(window);
  return nullptr;
}
