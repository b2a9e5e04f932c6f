/*
 * Builds a group's file path and the key that tells files apart.
 */
#include "window/SavePath.h"

#include <cstdlib>

platform::String SavePath(const platform::String& folder, const platform::String& name) {
  if (!name.empty() && name.front() == '/') return name;
  return folder + "/" + name;
}

platform::String FileKey(const platform::String& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  platform::String key(real);
  // realpath allocated the result, and it is freed once copied.
  std::free(real);
  return key;
}
