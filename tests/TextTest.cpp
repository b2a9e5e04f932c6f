// The platform's text and list operations: UTF-8 character positions,
// undecodable bytes kept exactly, splitting and case-blind replacing, numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/Lists.h"
#include "platform/text/Text.h"

using namespace platform;

namespace {

// "a", e acute (2 bytes), euro sign (3 bytes), a grinning face (4 bytes), "b".
const String kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";

// Every kind of byte that starts no valid character, between valid ones.
const String kBroken =
    "a\xFF"          // never valid
    "\xC3\xA9"       // e acute
    "\x80"           // stray continuation
    "\xC0\xAF"       // overlong "/"
    "\xED\xA0\x80"   // surrogate U+D800
    "\xF4\x90\x80\x80"  // above U+10FFFF
    "\xE2\x82"       // euro sign cut short
    "z"
    "\xE9";          // Latin-1 e acute at the end

// A text and the number of characters Len gives for it.
struct CountCase {
  String text;
  int32_t chars;
};

// Each invalid sequence counts one per byte: the overlong "\xC0\xAF" is 2, the cut "\xE2\x82"
// before "x" gives 3, and in "\xC3\xC3\xA9" the lone C3 is 1 and the e acute 1, so 2. kBroken
// gives 1+1+1+1+2+3+4+2+1+1 = 17.
TEST(TextCharacters, LenCountsUtf8CharactersAndEachUndecodableByteAsOne) {
  const CountCase cases[] = {
      {"", 0},
      {"abc", 3},
      {kMixed, 5},
      {"a\xFF" "b", 3},
      {"\xC3", 1},
      {"\xC3\xA9", 1},
      {"\xC0\xAF", 2},
      {"\xE0\x80\xAF", 3},
      {"\xED\xA0\x80", 3},
      {"\xED\x9F\xBF", 1},
      {"\xF4\x90\x80\x80", 4},
      {"\xF4\x8F\xBF\xBF", 1},
      {"\xE2\x82" "x", 3},
      {"\xF0\x9F\x98" "x", 4},
      {"\xC3\xC3\xA9", 2},
      {kBroken, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Len(c.text), c.chars);
    // LenB is the byte count, whatever the bytes decode to.
    EXPECT_EQ(LenB(c.text), static_cast<int32_t>(c.text.size()));
  }
}

struct SliceCase {
  String got;
  String expected;
};

// SCOPED_TRACE names the expected text in a failure, since the cases have no names.
template <std::size_t N>
void expectEach(const SliceCase (&cases)[N]) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.got, c.expected);
  }
}

// Counts are characters and Mid starts at 1: Left(kMixed, 2) is "a" plus the two-byte e acute.
// Counts past the end clamp, counts of 0 or less give "", and a start below 1 acts as 1.
// Mid("\xE2\x82" "x", 2) is "\x82x", because the cut sequence counts as two characters.
TEST(TextCharacters, LeftAndMidCountCharacters) {
  const SliceCase cases[] = {
      {Left(kMixed, 2), "a\xC3\xA9"},
      {Left(kMixed, 4), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {Left(kMixed, 100), kMixed},
      {Left(kMixed, 0), ""},
      {Left(kMixed, -1), ""},
      {Mid(kMixed, 3), "\xE2\x82\xAC\xF0\x9F\x98\x80" "b"},
      {Mid(kMixed, 0), kMixed},
      {Mid(kMixed, -5), kMixed},
      {Mid(kMixed, 6), ""},
      {Mid(kMixed, 3, 2), "\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {Mid(kMixed, 0, 2), "a\xC3\xA9"},
      {Mid(kMixed, 5, 10), "b"},
      {Mid(kMixed, 2, 0), ""},
      {Mid(kMixed, 2, -1), ""},
      {Left("a\xFF\xC3\xA9z", 3), "a\xFF\xC3\xA9"},
      {Mid("a\xFF\xC3\xA9z", 2, 1), "\xFF"},
      {Mid("\xE2\x82" "x", 2), "\x82" "x"},
  };
  expectEach(cases);
}

TEST(TextCharacters, LeftAndMidTogetherGiveBackEveryByte) {
  const int32_t n = Len(kBroken);
  for (int32_t k = 0; k <= n; ++k) {
    SCOPED_TRACE(k);
    // Left keeps k characters and Mid starts at k + 1, so together they give every byte for each k
    // from 0 to 17.
    EXPECT_EQ(Left(kBroken, k) + Mid(kBroken, k + 1), kBroken);
    String joined;
    // Taking one character at a time must lose or double no byte around invalid sequences.
    for (int32_t i = 1; i <= n; ++i) joined += Mid(kBroken, i, 1);
    EXPECT_EQ(joined, kBroken);
  }
}

// Two texts and the number that an operation gives for them.
struct TwoTextsCase {
  String text;
  String other;
  int32_t expected;
};

// A 1-based character position, 0 when there is no match or the search text is empty, and case
// matters: "abc" and "C" give 0. In kBroken "z" follows 15 characters, so it is at 16.
TEST(TextCharacters, InStrGivesOneBasedCharacterPositionOfWholeCharacters) {
  const TwoTextsCase cases[] = {
      {"\xC3\xA9\xE2\x82\xAC}x", "}", 3},
      {"abc", "c", 3},
      {"abcabc", "bc", 2},
      {"abc", "", 0},
      {"", "a", 0},
      {"abc", "d", 0},
      {"abc", "C", 0},
      {"\xFF%x", "%", 2},
      // The first A9 belongs to the e acute; only the stray one counts.
      {"\xC3\xA9\xA9", "\xA9", 2},
      {"\xC3\xA9", "\xC3", 0},
      {"\xC3" "x", "\xC3", 1},
      {kBroken, "z", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.other);
    EXPECT_EQ(InStr(c.text, c.other), c.expected);
  }
}

// Code points become UTF-8; negatives, values above 0x10FFFF and surrogates such as 0xD800 give
// "". Chr(0) is compared with String(1, '\0'), since a "\0" literal would be empty.
TEST(TextCharacters, ChrEncodesCodePointsAsUtf8) {
  const SliceCase cases[] = {
      {Chr(10), "\n"},
      {Chr(39), "'"},
      {Chr(0), String(1, '\0')},
      {Chr(0xE9), "\xC3\xA9"},
      {Chr(0x20AC), "\xE2\x82\xAC"},
      {Chr(0x1F600), "\xF0\x9F\x98\x80"},
      {Chr(0x10FFFF), "\xF4\x8F\xBF\xBF"},
      {Chr(-1), ""},
      {Chr(0x110000), ""},
      {Chr(0xD800), ""},
  };
  expectEach(cases);
}

// characterPieces are what Split gives, bytePieces what SplitB gives.
struct SplitCase {
  String text;
  String delimiter;
  StringList characterPieces;
  StringList bytePieces;
};

// Matches are taken left to right without overlap: "aaa" by "aa" cuts at 0 and resumes at 2,
// giving {"", "a"}. An empty delimiter and an empty text each give one piece.
TEST(TextSplit, SplitCutsAtExactOccurrencesLeftToRight) {
  const SplitCase cases[] = {
      {"a\\include{b}\\Include{c}\\INCLUDE{d}", "\\include{",
       {"a", "b}\\Include{c}\\INCLUDE{d}"}, {"a", "b}\\Include{c}\\INCLUDE{d}"}},
      {"a\nb\n", "\n", {"a", "b", ""}, {"a", "b", ""}},
      {"", "x", {""}, {""}},
      {"", "", {""}, {""}},
      {"abc", "", {"abc"}, {"abc"}},
      {"abc", "x", {"abc"}, {"abc"}},
      {"aaa", "aa", {"", "a"}, {"", "a"}},
      {"/docs/thesis/main.tex", "/", {"", "docs", "thesis", "main.tex"},
       {"", "docs", "thesis", "main.tex"}},
      {"x\xFF" "y\xFF", "\xFF", {"x", "y", ""}, {"x", "y", ""}},
      // Split never cuts inside the e acute; SplitB cuts at any equal byte.
      {"\xC3\xA9\xA9", "\xA9", {"\xC3\xA9", ""}, {"\xC3", "", ""}},
      {"\xC3\xA9", "\xC3", {"\xC3\xA9"}, {"", "\xA9"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.delimiter);
    EXPECT_EQ(Split(c.text, c.delimiter), c.characterPieces);
    EXPECT_EQ(SplitB(c.text, c.delimiter), c.bytePieces);
    // Joining the SplitB pieces with the same delimiter gives the text back in every case,
    // including when the cut falls inside a character.
    EXPECT_EQ(Join(SplitB(c.text, c.delimiter), c.delimiter), c.text);
  }
}

TEST(TextSplit, JoinPutsTheDelimiterBetweenPieces) {
  EXPECT_EQ(Join({}, ","), "");
  EXPECT_EQ(Join({"a"}, ","), "a");
  EXPECT_EQ(Join({"main.tex", "ch1.tex"}, "' '"), "main.tex' 'ch1.tex");
  // Two empty pieces give only the one delimiter between them.
  EXPECT_EQ(Join({"", ""}, "x"), "x");
}

struct ReplaceCase {
  String text;
  String find;
  String replacement;
  String expected;
};

template <std::size_t N>
void expectReplaceAll(const ReplaceCase (&cases)[N]) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.find);
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.expected);
  }
}

// The exact mode of Replace All.
String replaceExactly(const String& s, const String& find, const String& replacement) {
  return Join(SplitB(s, find), replacement);
}

struct ModeCase {
  String text;
  String find;
  String replacement;
  String exact;
  String ignoringCase;
};

// Exact mode replaces only "Foo"; ignoring case replaces all three spellings. A Latin-1 byte next
// to "caf" is kept as it is.
TEST(TextReplaceModes, ExactModeCutsAtBytesIgnoreCaseModeFoldsCase) {
  const ModeCase cases[] = {
      {"foo Foo FOO", "Foo", "Bar", "foo Bar FOO", "Bar Bar Bar"},
      {"banana", "a", "aa", "baanaanaa", "baanaanaa"},
      {"aaa", "aa", "X", "Xa", "Xa"},
      {"theorem", "Theorem", "Lemma", "theorem", "Lemma"},
      {"caf\xE9 \xFF", "CAF", "tea", "caf\xE9 \xFF", "tea\xE9 \xFF"},
      // An empty search text replaces nothing.
      {"abc", "", "x", "abc", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.find);
    EXPECT_EQ(replaceExactly(c.text, c.find, c.replacement), c.exact);
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.ignoringCase);
  }
}

TEST(TextReplaceAll, ReplacesRegardlessOfCaseLeftToRightWithoutOverlap) {
  const ReplaceCase cases[] = {
      {"banana", "A", "aa", "baanaanaa"},
      {"aaa", "AA", "X", "Xa"},
      {"aA", "a", "aa", "aaaa"},
      {"Ab", "aB", "", ""},
      {"ab", "abc", "x", "ab"},
      {"it's", "'", "'\\''", "it'\\''s"},
      {"\xC3\x84\xC3\x96\xC3\x9C \xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\xA4\xC3\xB6\xC3\xBC", "x",
       "x x"},
      {"\xC3\x84pfel APFEL apfel", "apfel", "x", "\xC3\x84pfel x x"},
      // Greek capital and small letters, final sigma folding like sigma.
      {"\xCE\x9B\xCE\x9F\xCE\x93\xCE\x9F\xCE\xA3 \xCE\xBB\xCE\xBF\xCE\xB3\xCE\xBF\xCF\x82",
       "\xCE\xBB\xCE\xBF\xCE\xB3\xCE\xBF\xCF\x83", "x", "x x"},
      // Cyrillic and a letter outside the Basic Multilingual Plane (Deseret).
      {"\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80", "x", "x"},
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", "x", "x"},
      // The Kelvin sign folds to "k", in either role; capital sharp s to sharp s.
      {"ok", "\xE2\x84\xAA", "x", "ox"},
      {"o\xE2\x84\xAA!", "K", "x", "ox!"},
      {"GRO\xE1\xBA\x9E", "gro\xC3\x9F", "x", "x"},
      // Simple folding maps one character to one: sharp s is not "ss".
      {"Stra\xC3\x9F" "e STRASSE", "stra\xC3\x9F" "e", "x", "x STRASSE"},
  };
  expectReplaceAll(cases);
}

TEST(TextReplaceAll, KeepsUndecodableBytesAndMatchesThemOnlyToThemselves) {
  const ReplaceCase cases[] = {
      // Latin-1 text: the bytes around the matches stay as they are.
      {"caf\xE9 CAF\xC9", "caf", "tea", "tea\xE9 tea\xC9"},
      {"a\xE9" "b\xE9", "\xE9", "x", "axbx"},
      {"a\xE9" "B", "\xE9" "b", "x", "ax"},
      // Undecodable bytes have no letter case.
      {"\xC9", "\xE9", "x", "\xC9"},
      // A Latin-1 byte never matches a UTF-8 character, nor the other way round.
      {"caf\xC3\xA9", "\xE9", "x", "caf\xC3\xA9"},
      {"caf\xE9", "\xC3\xA9", "x", "caf\xE9"},
      {"caf\xE9", "CAF\xC3\x89", "x", "caf\xE9"},
      // A search text never takes part of a valid character.
      {"\xC3\xA9", "\xC3", "x", "\xC3\xA9"},
      {"\xC3" "x", "\xC3", "y", "yx"},
      {kBroken, "Z", "!", "a\xFF\xC3\xA9\x80\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82!\xE9"},
      {kBroken, "\xC3\x89", "E", "a\xFF" "E\x80\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82z\xE9"},
  };
  expectReplaceAll(cases);
}

TEST(TextReplaceAll, TextWithoutMatchOrEmptySearchComesBackByteForByte) {
  const String texts[] = {"", "plain ascii", kMixed, kBroken, "caf\xE9 \xFF\xFE"};
  const String finds[] = {"", "zz", "\xC3\xA9\xC3\xA9", "\xFE\xFF"};
  for (const auto& text : texts) {
    for (const auto& find : finds) {
      SCOPED_TRACE(text + " / " + find);
      EXPECT_EQ(ReplaceAll(text, find, "x"), text);
    }
  }
}

TEST(TextReplaceAll, AsciiRowsGiveTheSameResultWithANonAsciiCharacterAppended) {
  // A trailing e acute moves a row from the ASCII path to the general one.
  const ReplaceCase cases[] = {
      {"foo Foo FOO", "Foo", "Bar", ""},  {"banana", "A", "aa", ""},
      {"aaa", "AA", "X", ""},             {"\\Include{x}", "\\include{", "[", ""},
      {"50,50,950,700", ",", ";", ""},    {"xyz", "Y", "", ""},
  };
  const String tail = "\xC3\xA9";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.find);
    EXPECT_EQ(ReplaceAll(c.text + tail, c.find, c.replacement),
              ReplaceAll(c.text, c.find, c.replacement) + tail);
  }
}

struct ValCase {
  String text;
  double value;
};

// After leading blanks and tabs, an optional sign, digits with an optional point, and an exponent
// only when digits follow it: "1e+" reads 1. A comma, "x" or "0x" ends the number; "inf", "nan"
// and "+-5" give 0; overflow gives infinity and underflow 0 or a subnormal such as 1e-323.
TEST(TextNumbers, ValReadsTheLeadingDecimalNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const ValCase cases[] = {
      {"50", 50},          {"  -12.5xyz", -12.5}, {"+3", 3},         {"\t7", 7},
      {"1e3", 1000},       {"1E+2", 100},         {"2.5e-1", 0.25},  {"5.e1", 50},
      {"1e", 1},           {"1e+", 1},            {"1ex", 1},        {".5", 0.5},
      {"-.5", -0.5},       {"5.", 5},             {"00012", 12},     {"1.5.3", 1.5},
      {"12,5", 12},        {"950,700", 950},      {"", 0},           {"abc", 0},
      {".", 0},            {"-", 0},              {"+-5", 0},        {"x5", 0},
      {"0x1A", 0},         {"inf", 0},            {"nan", 0},        {"1e12", 1e12},
      {"1e400", inf},      {"-1e400", -inf},      {"1e-400", 0},     {"0.000e999", 0},
      {"0.0001e-319", 1e-323}, {"123456789012345678901234567890", 123456789012345678901234567890.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Val(c.text), c.value);
  }
}

struct IntCase {
  double value;
  int32_t expected;
};

// Halves round away from zero (2.5 to 3, -2.5 to -3); 2147483646.6 rounds to 2147483647, the
// maximum; anything beyond the range, infinities included, takes the nearest bound, and NaN gives
// 0.
TEST(TextNumbers, CInt32RoundsAndClampsToTheInt32Range) {
  const int32_t max = std::numeric_limits<int32_t>::max();
  const int32_t min = std::numeric_limits<int32_t>::min();
  const IntCase cases[] = {
      {0, 0},
      {2.4, 2},
      {2.5, 3},
      {-2.5, -3},
      {-2.4, -2},
      {2147483646.6, max},
      {2147483647.0, max},
      {-2147483648.0, min},
      {Val("1e12"), max},
      {Val("-1e12"), min},
      {Val("1e400"), max},
      {Val("-1e400"), min},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CInt32(c.value), c.expected);
  }
}

TEST(TextNumbers, StrGivesDecimalText) {
  EXPECT_EQ(Str(0), "0");
  EXPECT_EQ(Str(950), "950");
  EXPECT_EQ(Str(-5), "-5");
  // The most negative int64 comes out whole, with all its digits.
  EXPECT_EQ(Str(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

// Only space, tab, CR and LF are removed; the no-break space C2 A0 is kept, as are blanks inside
// the text and undecodable bytes.
TEST(TextTrim, RemovesBlanksTabsCrAndLfAtBothEndsOnly) {
  const SliceCase cases[] = {
      {Trim("  /a b/main.tex \r\n"), "/a b/main.tex"},
      {Trim("\t\r\n "), ""},
      {Trim(""), ""},
      {Trim("x"), "x"},
      {Trim(" a \t b "), "a \t b"},
      {Trim("\xC2\xA0x"), "\xC2\xA0x"},
      {Trim(" \xFF x \xE9\r"), "\xFF x \xE9"},
  };
  expectEach(cases);
}

// The sign follows the first differing byte: 't' (0x74) above 'T' (0x54) gives 1, and so do 0xFF
// above 'a' and A4 above 84. Mode 1 gives the same as mode 0.
TEST(TextCompare, ComparesByteForByteInEveryMode) {
  const TwoTextsCase cases[] = {
      {"theorem", "Theorem", 1},
      {"Theorem", "theorem", -1},
      {"theorem", "theorem", 0},
      {"", "", 0},
      {"a", "ab", -1},
      {"b", "a", 1},
      {"\xFF", "a", 1},
      {"\xC3\xA4", "\xC3\x84", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.other);
    EXPECT_EQ(StrComp(c.text, c.other, 0), c.expected);
    EXPECT_EQ(StrComp(c.text, c.other, 1), c.expected);
    EXPECT_EQ(RuntimeStringCompare(c.text, c.other), c.expected);
  }
}

TEST(TextLists, UboundRedimInsertAndRemove) {
  StringList list;
  // Ubound is the last index, so -1 for an empty list.
  EXPECT_EQ(Ubound(list), -1);
  // Redim(list, n) gives n + 1 entries; new entries are empty, and the entry already there is kept
  // when the list grows.
  Redim(list, 2);
  EXPECT_EQ(list, (StringList{"", "", ""}));
  Redim(list, -1);
  EXPECT_EQ(Ubound(list), -1);
  // Inserting at Ubound + 1 appends.
  Insert(list, Ubound(list) + 1, "main.tex");
  Insert(list, Ubound(list) + 1, String("ch1.tex"));
  Insert(list, 0, "first");
  EXPECT_EQ(list, (StringList{"first", "main.tex", "ch1.tex"}));
  // Remove takes an index: first the last entry, then the first.
  Remove(list, Ubound(list));
  Remove(list, 0);
  EXPECT_EQ(list, StringList{"main.tex"});
  Redim(list, 1);
  EXPECT_EQ(list, (StringList{"main.tex", ""}));
}

}  // namespace
