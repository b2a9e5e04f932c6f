#pragma once
// One line of the benchmark's verdict: whether a figure meets its goal.
// The caller judges (`met`); this only lays the line out, so that every
// section marks its goals alike:
//   "  met      start <= 5 x grep                  3.5-4.7 x grep (median 4.1)"
//   "  NOT MET  Replace All <= 50 ms               61.0-80.2 ms (median 66.3)"
#include <cstdio>
#include <string>

inline void printGoal(const std::string& goal, const std::string& measured, bool met) {
  std::printf("  %-8s %-34s %s\n", met ? "met" : "NOT MET", goal.c_str(), measured.c_str());
}
