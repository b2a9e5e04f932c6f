#pragma once
// The benchmark's probe inside the program. It hooks into the application
// object as Qt makes it, waits for the review window's first paint, and then
// drives the window as a user would, through Qt events on its widgets:
// one wheel notch, twenty PageDown presses with the focus in "Search for",
// the replacement typed and "Replace All" clicked, "Save changes" clicked
// (each message box accepted as it appears). It writes its figures as
// "name value" lines, times as CLOCK_MONOTONIC nanoseconds or milliseconds,
// then quits the program.
#include <string>

namespace Probe {
void setResultPath(const std::string& path);
// The text typed into "Replace with".
inline constexpr const char* kReplacement = "proposition";
}  // namespace Probe
