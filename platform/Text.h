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
#include <vector>

namespace platform {

using String = std::string;
using StringList = std::vector<String>;

// The UTF-8 encoding of the code point; a code outside the Unicode range
// gives the empty text.
String Chr(int32_t code);
// Number of characters.
int32_t Len(const String& s);
// Number of bytes.
int32_t LenB(const String& s);
// The first `count` characters; below 0 gives the empty text.
String Left(const String& s, int32_t count);
// From character `start` (1-based) to the end; a start below 1 counts as 1.
String Mid(const String& s, int32_t start);
// At most `length` characters from `start`; a length below 0 gives "".
String Mid(const String& s, int32_t start, int32_t length);
// 1-based character position of the first exact occurrence, 0 when absent
// or when `find` is empty.
int32_t InStr(const String& s, const String& find);
// Removes blanks, tabs, CR and LF at both ends.
String Trim(const String& s);
// The leading decimal number (sign, fraction and exponent included) after
// leading blanks; 0 when the text starts with no number.
double Val(const String& s);
// A number turned into a 32-bit integer: rounded to the nearest, clamped to
// the Int32 range, NaN giving 0.
int32_t CInt32(double v);
// Decimal text of a whole number.
String Str(int64_t v);
// Cuts at every exact occurrence of the delimiter, left to right without
// overlap: k occurrences give k + 1 pieces. An empty delimiter gives the
// whole text as the one piece.
StringList Split(const String& s, const String& delimiter);
// The same as Split, byte for byte.
StringList SplitB(const String& s, const String& delimiter);
// The pieces with the delimiter between each two.
String Join(const StringList& pieces, const String& delimiter);
// Replaces every occurrence of `find`, compared regardless of letter case
// (Unicode simple case folding), left to right without overlap. An empty
// `find` replaces nothing. Bytes that are not valid UTF-8 never match a
// valid character and are kept; a text without a match comes back byte for
// byte unchanged.
String ReplaceAll(const String& s, const String& find, const String& replacement);
// Compares byte for byte in every mode: -1, 0 or 1.
int32_t StrComp(const String& a, const String& b, int32_t mode);
// The runtime's comparison: byte for byte, 0 when equal.
int32_t RuntimeStringCompare(const String& a, const String& b);

}  // namespace platform
