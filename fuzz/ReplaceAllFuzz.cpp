// The case-blind replacement, on any bytes:
// - for ASCII texts it equals a plain reading: lower-cased, left to right,
//   without overlap, whether or not a letter beyond ASCII follows;
// - a non-empty text replaced in itself gives the replacement;
// - a text without a match comes back byte for byte, whatever the
//   replacement;
// - the replacement is never searched again: replacing by a marker byte
//   absent from the inputs, then each marker by a longer text, gives the
//   same as replacing by the longer text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/text/Text.h"

namespace {

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string AsciiReading(const std::string& s, const std::string& find, const std::string& replacement) {
  if (find.empty()) return s;
  const std::string ls = Lower(s), lf = Lower(find);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = ls.find(lf, from)) != std::string::npos; from = at + lf.size()) {
    out += s.substr(from, at - from) + replacement;
  }
  return out + s.substr(from);
}

// A byte that neither text holds, or -1.
int AbsentByte(const std::string& a, const std::string& b) {
  for (int c = 1; c < 0x80; ++c) {
    if (a.find(static_cast<char>(c)) == std::string::npos && b.find(static_cast<char>(c)) == std::string::npos) {
      return c;
    }
  }
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string find = in.ConsumeRandomLengthString(64);
  const std::string replacement = in.ConsumeRandomLengthString(16);
  const std::string text = in.ConsumeRemainingBytesAsString();
  using fuzzcheck::Require;

  const std::string result = platform::ReplaceAll(text, find, replacement);
  if (IsAscii(text) && IsAscii(find)) {
    const std::string expected = AsciiReading(text, find, replacement);
    Require(result == expected, "ASCII replacement", result, expected);
    // One letter beyond ASCII, which nothing ASCII matches, takes the
    // general path: it must agree with the ASCII one.
    const std::string accent = "\xC3\xA9";
    Require(platform::ReplaceAll(text + accent, find, replacement) == expected + accent,
            "ASCII text with a letter beyond ASCII", platform::ReplaceAll(text + accent, find, replacement),
            expected + accent);
  }
  if (!text.empty()) {
    Require(platform::ReplaceAll(text, text, replacement) == replacement, "a text replaced in itself",
            platform::ReplaceAll(text, text, replacement), replacement);
  }
  const int marker = AbsentByte(text, find);
  if (marker < 0) return 0;
  const std::string mark(1, static_cast<char>(marker));
  const std::string marked = platform::ReplaceAll(text, find, mark);
  if (marked == text) {
    Require(result == text, "a text without a match is kept", result, text);
    return 0;
  }
  std::string expanded;
  for (char c : marked) expanded += c == mark[0] ? replacement : std::string(1, c);
  Require(result == expanded, "the replacement is independent of its own bytes", result, expanded);
  return 0;
}
