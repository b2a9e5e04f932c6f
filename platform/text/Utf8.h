#pragma once
// The one reading of UTF-8 that every count of characters, character
// position, case-blind comparison and display of a text follows.
//
// A well-formed sequence is 1 to 4 bytes with no overlong form, no
// surrogate (U+D800 to U+DFFF) and nothing above U+10FFFF. A byte that
// starts none (a stray continuation byte, C0, C1, F5 to FF, or the lead of
// a sequence that is overlong, a surrogate, above U+10FFFF, or cut short by
// the end of the text or by a byte that does not continue it) is a
// character of its own, one byte long; the bytes after it are read afresh.
#include <cstddef>
#include <string_view>

namespace platform {

struct Utf8Char {
  // The code point; for a byte that starts no sequence, that byte.
  char32_t code;
  // Bytes of the sequence, 1 to 4; 0 for a byte that starts none.
  std::size_t length;
};

// The sequence that starts at byte `at`, which must lie inside `bytes`.
inline Utf8Char readUtf8(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
  const unsigned char lead = p[0];
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  // The bounds of the second byte, narrower after E0, ED, F0 and F4: they
  // shut out overlong forms, surrogates and codes above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {lead, 0};
  }
  if (bytes.size() - at < length || p[1] < low || p[1] > high) return {lead, 0};
  code = (code << 6) | (p[1] & 0x3F);
  for (std::size_t k = 2; k < length; ++k) {
    if ((p[k] & 0xC0) != 0x80) return {lead, 0};
    code = (code << 6) | (p[k] & 0x3F);
  }
  return {code, length};
}

// Bytes of the character at byte `at` (inside `bytes`): its sequence's, or 1.
inline std::size_t utf8CharLength(std::string_view bytes, std::size_t at) {
  if (static_cast<unsigned char>(bytes[at]) < 0x80) return 1;
  const std::size_t length = readUtf8(bytes, at).length;
  return length == 0 ? 1 : length;
}

}  // namespace platform
