#pragma once
// Text operations on byte strings.
//
// A text is a sequence of bytes, normally UTF-8. Character positions and
// counts are in UTF-8 characters, counted from 1; a byte that is not part of
// a valid UTF-8 sequence counts as one character of its own. No operation
// drops, replaces or re-encodes a byte: what is not matched comes back
// exactly as it was given.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using String = std::string;
using StringList = std::vector<String>;

// The UTF-8 encoding of the code point; a code outside the Unicode range, or
// a surrogate (U+D800 to U+DFFF, which has no UTF-8 form), gives the empty
// text.
String Chr(int32_t code);
// Number of characters.
int32_t Len(std::string_view s);
// Number of bytes.
int32_t LenB(const String& s);
// The first `count` characters; below 0 gives the empty text.
String Left(const String& s, int32_t count);
// From character `start` (1-based) to the end; a start below 1 counts as 1.
// A start beyond the end gives "".
String Mid(const String& s, int32_t start);
// At most `length` characters from `start` (below 1 counts as 1); a length
// below 0 gives "".
String Mid(const String& s, int32_t start, int32_t length);
// 1-based character position of the first exact occurrence, 0 when absent
// or when `find` is empty. An occurrence is made of whole characters: it
// never starts or ends inside a valid character of `s`.
int32_t InStr(const String& s, const String& find);
// Removes blanks, tabs, CR and LF at both ends.
String Trim(const String& s);
// The leading decimal number (sign, fraction and exponent included) after
// leading blanks and tabs; 0 when the text starts with no number. Never reads
// hexadecimal, "inf" or "nan", and does not depend on the locale. A number
// too large for a double gives plus or minus infinity, one too small 0.
double Val(const String& s);
// A number turned into a 32-bit integer: rounded to the nearest (halves away
// from 0), clamped to the Int32 range, NaN giving 0.
int32_t CInt32(double v);
// Decimal text of a whole number.
String Str(int64_t v);
// Cuts at every exact occurrence of the delimiter, left to right without
// overlap: k occurrences give k + 1 pieces; an occurrence is made of whole
// characters, as for InStr. An empty delimiter gives the whole text as the
// one piece, and an empty text gives one empty piece.
StringList Split(const String& s, const String& delimiter);
// The same as Split, but an occurrence is any equal run of bytes, whether or
// not it starts or ends inside a character.
StringList SplitB(const String& s, const String& delimiter);
// The pieces with the delimiter between each two.
String Join(const StringList& pieces, const String& delimiter);
// Replaces every occurrence of `find`, compared regardless of letter case
// (Unicode simple case folding), left to right without overlap. An empty
// `find` replaces nothing. Bytes that are not valid UTF-8 never match a
// valid character (only the same byte) and are kept; a text without a match
// comes back byte for byte unchanged. A match may differ from `find` in its
// length in bytes (the Kelvin sign matches "k").
String ReplaceAll(const String& s, const String& find, const String& replacement);
// Compares byte for byte in every mode: -1, 0 or 1.
int32_t StrComp(const String& a, const String& b, int32_t mode);
// The runtime's comparison: byte for byte, 0 when equal.
int32_t RuntimeStringCompare(const String& a, const String& b);

}  // namespace platform
