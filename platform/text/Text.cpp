// Text operations on byte strings. Character positions follow the UTF-8
// reading of Utf8.h; every byte that is not copied from a match or from the
// replacement is copied from the input unchanged.
#include "platform/text/Text.h"

#include <QByteArrayView>
#include <QChar>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/text/Utf8.h"

namespace platform {
namespace {

// Keys for bytes that start no valid UTF-8 sequence: 0x110000 + the byte,
// above every code point, so such a byte only ever equals itself.
constexpr char32_t kUndecodableBase = 0x110000;

struct Decoded {
  char32_t key;
  std::size_t length;
};

// The character at byte i: its code point, or the key of an undecodable byte.
Decoded decodeAt(const String& s, std::size_t i) {
  const Utf8Char c = readUtf8(s, i);
  if (c.length == 0) return {kUndecodableBase + c.code, 1};
  return {c.code, c.length};
}

// Byte position reached from byte `from` after `count` characters, or the end.
std::size_t advance(const String& s, std::size_t from, int64_t count) {
  std::size_t i = from;
  const std::size_t n = s.size();
  for (; count > 0 && i < n; --count) i += utf8CharLength(s, i);
  return i;
}

int32_t charsBetween(std::string_view s, std::size_t from, std::size_t to) {
  int32_t count = 0;
  for (std::size_t i = from; i < to; i += utf8CharLength(s, i)) ++count;
  return count;
}

bool isAscii(const String& s) {
  const char* p = s.data();
  const std::size_t n = s.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; i < n; ++i) {
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  }
  return true;
}

bool isValidUtf8(const String& s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t length = readUtf8(s, i).length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

char32_t foldedKey(char32_t key) {
  if (key < 0x80) return static_cast<char32_t>(asciiLower(static_cast<char>(key)));
  if (key >= kUndecodableBase) return key;
  return QChar::toCaseFolded(key);
}

// Finds whole-character occurrences of one text: a match starts and ends on
// character boundaries of the searched text, so it never takes part of a
// valid character. A delimiter that is valid UTF-8 always lands on
// boundaries, and is searched for bytewise.
class CharacterFinder {
 public:
  explicit CharacterFinder(const String& find) : find_(find), valid_(isValidUtf8(find)) {}

  // First occurrence at or after byte `from`, a character boundary; npos when none.
  std::size_t next(const String& s, std::size_t from) const {
    if (valid_) return s.find(find_, from);
    std::size_t boundary = from;
    for (std::size_t pos = s.find(find_, from); pos != String::npos; pos = s.find(find_, pos + 1)) {
      while (boundary < pos) boundary += utf8CharLength(s, boundary);
      if (boundary != pos) continue;
      const std::size_t end = pos + find_.size();
      std::size_t i = pos;
      while (i < end) i += utf8CharLength(s, i);
      if (i == end) return pos;
    }
    return String::npos;
  }

 private:
  const String& find_;
  bool valid_;
};

// Cuts at the matches that `nextMatch(from)` finds; an empty delimiter gives
// the whole text.
template <class NextMatch>
StringList splitAt(const String& s, std::size_t delimiterSize, NextMatch nextMatch) {
  StringList pieces;
  if (delimiterSize == 0) {
    pieces.push_back(s);
    return pieces;
  }
  std::size_t start = 0;
  for (std::size_t pos = nextMatch(start); pos != String::npos; pos = nextMatch(start)) {
    pieces.emplace_back(s, start, pos - start);
    start = pos + delimiterSize;
  }
  pieces.emplace_back(s, start);
  return pieces;
}

// Replaces, left to right without overlap, every run of `m` of the `n` units
// of `s` that starts at a unit i for which `matchesAt(i)` holds; `offsetOf(i)`
// is the byte where unit i starts, `offsetOf(n)` the end of `s`. Without a
// match `s` comes back as it is.
template <class MatchesAt, class OffsetOf>
String replaceRuns(const String& s, const String& replacement, std::size_t m, std::size_t n,
                   MatchesAt matchesAt, OffsetOf offsetOf) {
  if (m > n) return s;
  String out;
  bool matched = false;
  std::size_t copied = 0;
  std::size_t i = 0;
  while (i + m <= n) {
    if (!matchesAt(i)) {
      ++i;
      continue;
    }
    if (!matched) {
      out.reserve(s.size() + replacement.size());
      matched = true;
    }
    out.append(s, copied, offsetOf(i) - copied);
    out.append(replacement);
    i += m;
    copied = offsetOf(i);
  }
  if (!matched) return s;
  out.append(s, copied, String::npos);
  return out;
}

// Case-blind replacement for a text and a search text that are both ASCII,
// where Unicode simple case folding is A-Z to a-z; the units are bytes.
String replaceAsciiIgnoringCase(const String& s, const String& find, const String& replacement) {
  thread_local String lowered;
  lowered.assign(find);
  for (char& c : lowered) c = asciiLower(c);
  const std::size_t m = lowered.size();
  const char first = lowered[0];
  const auto matchesAt = [&](std::size_t i) {
    if (asciiLower(s[i]) != first) return false;
    for (std::size_t k = 1; k < m; ++k) {
      if (asciiLower(s[i + k]) != lowered[k]) return false;
    }
    return true;
  };
  return replaceRuns(s, replacement, m, s.size(), matchesAt, [](std::size_t i) { return i; });
}

// The folded key of every character of `s`, and where each starts.
void foldCharacters(const String& s, std::vector<char32_t>& keys, std::vector<std::size_t>& offsets) {
  keys.clear();
  offsets.clear();
  for (std::size_t i = 0; i < s.size();) {
    const Decoded d = decodeAt(s, i);
    keys.push_back(foldedKey(d.key));
    offsets.push_back(i);
    i += d.length;
  }
  offsets.push_back(s.size());
}

// Case-blind replacement in general: the units are characters, compared by
// their folded keys.
String replaceFoldedIgnoringCase(const String& s, const String& find, const String& replacement) {
  thread_local std::vector<char32_t> findKeys;
  thread_local std::vector<std::size_t> findOffsets;
  thread_local std::vector<char32_t> textKeys;
  thread_local std::vector<std::size_t> textOffsets;
  foldCharacters(find, findKeys, findOffsets);
  foldCharacters(s, textKeys, textOffsets);
  const auto matchesAt = [&](std::size_t i) {
    return textKeys[i] == findKeys[0] &&
           std::equal(findKeys.begin() + 1, findKeys.end(),
                      textKeys.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  };
  return replaceRuns(s, replacement, findKeys.size(), textKeys.size(), matchesAt,
                     [&](std::size_t i) { return textOffsets[i]; });
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign-free value of a number that is too large or too small for a double:
// infinity when its first significant digit stands at or above the units,
// else 0. `digits` is the mantissa with its point removed, `intDigits` how
// many of them stand before the point.
double outOfRangeValue(const String& digits, std::size_t intDigits, int64_t exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == String::npos) return 0.0;
  const int64_t magnitude = static_cast<int64_t>(intDigits) - static_cast<int64_t>(first) + exponent;
  return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

String Chr(int32_t code) {
  String out;
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
  const auto c = static_cast<uint32_t>(code);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

int32_t Len(std::string_view s) { return charsBetween(s, 0, s.size()); }

int32_t LenB(const String& s) { return static_cast<int32_t>(s.size()); }

String Left(const String& s, int32_t count) {
  if (count <= 0) return String();
  return s.substr(0, advance(s, 0, count));
}

String Mid(const String& s, int32_t start) {
  const int64_t skip = start < 1 ? 0 : static_cast<int64_t>(start) - 1;
  return s.substr(advance(s, 0, skip));
}

String Mid(const String& s, int32_t start, int32_t length) {
  if (length <= 0) return String();
  const int64_t skip = start < 1 ? 0 : static_cast<int64_t>(start) - 1;
  const std::size_t begin = advance(s, 0, skip);
  return s.substr(begin, advance(s, begin, length) - begin);
}

int32_t InStr(const String& s, const String& find) {
  if (find.empty()) return 0;
  const std::size_t pos = CharacterFinder(find).next(s, 0);
  if (pos == String::npos) return 0;
  return charsBetween(s, 0, pos) + 1;
}

String Trim(const String& s) {
  static constexpr const char* kWhite = " \t\r\n";
  const std::size_t first = s.find_first_not_of(kWhite);
  if (first == String::npos) return String();
  return s.substr(first, s.find_last_not_of(kWhite) - first + 1);
}

double Val(const String& s) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::size_t mantissaStart = i;
  String digits;
  while (i < n && isDigit(s[i])) digits += s[i++];
  const std::size_t intDigits = digits.size();
  if (i < n && s[i] == '.') {
    std::size_t j = i + 1;
    while (j < n && isDigit(s[j])) digits += s[j++];
    if (!digits.empty()) i = j;
  }
  if (digits.empty()) return 0.0;
  int64_t exponent = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
      negativeExponent = s[j] == '-';
      ++j;
    }
    if (j < n && isDigit(s[j])) {
      while (j < n && isDigit(s[j])) {
        if (exponent < 1000000) exponent = exponent * 10 + (s[j] - '0');
        ++j;
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }
  // Qt's reading is correctly rounded and ignores the locale; it refuses
  // only a number out of the double's range, the text being well formed.
  bool inRange = false;
  double value = QByteArrayView(s.data() + mantissaStart, static_cast<qsizetype>(i - mantissaStart))
                     .toDouble(&inRange);
  if (!inRange) value = outOfRangeValue(digits, intDigits, exponent);
  return negative ? -value : value;
}

int32_t CInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(std::round(v));
}

String Str(int64_t v) { return std::to_string(v); }

StringList Split(const String& s, const String& delimiter) {
  const CharacterFinder finder(delimiter);
  return splitAt(s, delimiter.size(), [&](std::size_t from) { return finder.next(s, from); });
}

StringList SplitB(const String& s, const String& delimiter) {
  return splitAt(s, delimiter.size(), [&](std::size_t from) { return s.find(delimiter, from); });
}

String Join(const StringList& pieces, const String& delimiter) {
  String out;
  if (pieces.empty()) return out;
  std::size_t total = delimiter.size() * (pieces.size() - 1);
  for (const String& piece : pieces) total += piece.size();
  out.reserve(total);
  out.append(pieces.front());
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    out.append(delimiter);
    out.append(pieces[k]);
  }
  return out;
}

String ReplaceAll(const String& s, const String& find, const String& replacement) {
  if (find.empty() || s.empty()) return s;
  if (isAscii(find) && isAscii(s)) return replaceAsciiIgnoringCase(s, find, replacement);
  return replaceFoldedIgnoringCase(s, find, replacement);
}

int32_t StrComp(const String& a, const String& b, [[maybe_unused]] int32_t mode) {
  return RuntimeStringCompare(a, b);
}

int32_t RuntimeStringCompare(const String& a, const String& b) {
  const int r = a.compare(b);
  return (r > 0) - (r < 0);
}

}  // namespace platform
