#pragma once
// A property a fuzz target holds for every input: when it fails, the
// message and both texts go to standard error and the run stops, so that
// libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

inline void Require(bool holds, const char* what, std::string_view got = {}, std::string_view expected = {}) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n  got      (%zu bytes): ", what, got.size());
  for (unsigned char c : got) std::fprintf(stderr, "%02x", c);
  std::fprintf(stderr, "\n  expected (%zu bytes): ", expected.size());
  for (unsigned char c : expected) std::fprintf(stderr, "%02x", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace fuzzcheck
