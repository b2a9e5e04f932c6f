#pragma once
// What a file line may hold for "Save changes" to write over it: the text
// first shown in a row of that file and line, or the text that this window
// last wrote there. Anything else means the file changed since the search
// (or since this window's last save) and must not be clobbered.
//
// Files are told apart by the name the line search printed; lines by their
// 0-based index.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/Text.h"

class SaveGuard {
 public:
  void addShown(const platform::String& file, int32_t line, const platform::String& text);
  void noteWritten(const platform::String& file, int32_t line, const platform::String& text);
  bool accepts(const platform::String& file, int32_t line, const platform::String& current) const;
  bool hasShown() const { return !shown_.empty(); }

 private:
  using Key = std::pair<platform::String, int32_t>;
  std::map<Key, std::vector<platform::String>> shown_;
  std::map<Key, platform::String> written_;
};
