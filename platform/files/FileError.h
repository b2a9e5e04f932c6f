#pragma once
// How the file streams report the system's errors.
#include "platform/text/Text.h"

namespace platform {

// The system's text for an error number ("No such file or directory").
// Unlike std::strerror it may be called on several threads at once.
String SystemReason(int error);

// Raises IOException "<what> <path>: <the system's reason>".
[[noreturn]] void RaiseFileError(const char* what, const String& path, int error);

}  // namespace platform
