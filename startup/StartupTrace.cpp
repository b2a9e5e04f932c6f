/*
 * Holds one step list, made on the first call and shared by every caller.
 */
#include "startup/StartupTrace.h"

std::vector<std::string>& startupTrace() {
  static std::vector<std::string> steps;
  return steps;
}
