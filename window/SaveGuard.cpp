/*
 * Remembers per file name and line every distinct text first shown and the last text written
 * there. accepts passes a current line that equals either.
 */
#include "window/SaveGuard.h"

#include <algorithm>

void SaveGuard::addShown(const platform::String& file, int32_t line, const platform::String& text) {
  auto& texts = shown_[{file, line}];
  if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
}

void SaveGuard::noteWritten(const platform::String& file, int32_t line, const platform::String& text) {
  // Overwrites, so only the latest write is accepted.
  written_[{file, line}] = text;
}

bool SaveGuard::accepts(const platform::String& file, int32_t line, const platform::String& current) const {
  const Key key{file, line};
  if (auto w = written_.find(key); w != written_.end() && w->second == current) return true;
  auto s = shown_.find(key);
  return s != shown_.end() && std::find(s->second.begin(), s->second.end(), current) != s->second.end();
}
