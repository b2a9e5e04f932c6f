#include "platform/files/FileError.h"

#include <cstring>

#include "platform/runtime/IOException.h"

namespace platform {

namespace {

// strerror_r comes in two forms: the GNU one gives the text (which may or
// may not be the buffer), the POSIX one fills the buffer and gives 0.
[[maybe_unused]] const char* TextOf(const char* given, const char*) { return given; }
[[maybe_unused]] const char* TextOf(int status, const char* buffer) { return status == 0 ? buffer : nullptr; }

}  // namespace

String SystemReason(int error) {
  char buffer[256] = {};
  const char* text = TextOf(::strerror_r(error, buffer, sizeof buffer), buffer);
  if (text == nullptr || *text == '\0') return "Unknown error " + std::to_string(error);
  return String(text);
}

void RaiseFileError(const char* what, const String& path, int error) {
  throw IOException(String(what) + " " + path + ": " + SystemReason(error));
}

}  // namespace platform
