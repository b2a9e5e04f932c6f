// Every part of the program reads UTF-8 alike: Len, the byte/character
// mapping of a widget and LimitText count the same characters, for valid
// sequences and for every kind of malformed one.
#include <gtest/gtest.h>

#include <QList>

#include <ostream>
#include <set>
#include <vector>

#include "platform/text/Text.h"
#include "platform/text/TextMapping.h"
#include "platform/ui/TextEdit.h"

using namespace platform;

namespace {

// One UTF-8 sample: its raw bytes and the character count that Len, the widget's mapping and
// LimitText must all agree on.
struct Utf8Case {
  const char* name;
  String bytes;
  int32_t characters;
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

// Well-formed sequences up to the last code point count one character each. In overlongs,
// surrogates, values above the last code point, stray continuations, truncations and leads F5 to
// FF, each byte counts alone. In "\xC3\xC3\xA9" the cut-off C3 counts alone and the C3 A9 after it
// still reads as one.
const Utf8Case kSequences[] = {
    {"Ascii", "ab", 2},
    {"TwoBytes", "\xC3\xA9", 1},
    {"ThreeBytes", "\xE2\x82\xAC", 1},
    {"FourBytes", "\xF0\x9F\x98\x80", 1},
    {"LastBeforeSurrogates", "\xED\x9F\xBF", 1},
    {"LastCodePoint", "\xF4\x8F\xBF\xBF", 1},
    {"OverlongTwo", "\xC0\x80", 2},
    {"OverlongTwoHighest", "\xC1\xBF", 2},
    {"OverlongThree", "\xE0\x9F\xBF", 3},
    {"OverlongFour", "\xF0\x8F\xBF\xBF", 4},
    {"SurrogateHigh", "\xED\xA0\x80", 3},
    {"SurrogateLow", "\xED\xBF\xBF", 3},
    {"AboveLastCodePoint", "\xF4\x90\x80\x80", 4},
    {"StrayContinuations", "\x80\xBF", 2},
    {"TruncatedAtTheEnd", "a\xF0\x9F\x98", 4},
    {"TruncatedByAnAsciiByte", "\xE2\x82x", 3},
    {"TruncatedByALead", "\xC3\xC3\xA9", 2},
    {"LeadF5", "\xF5\x80\x80\x80", 4},
    {"LeadF7", "\xF7\xBF\xBF\xBF", 4},
    {"LeadF8", "\xF8\x88\x80\x80\x80", 5},
    {"LeadFC", "\xFC\x84\x80\x80\x80\x80", 6},
    {"LeadsFEAndFF", "\xFE\xFF", 2},
};

class Utf8Reading : public ::testing::TestWithParam<Utf8Case> {};

// Where the characters start, in bytes, plus the end: as Left counts them.
std::set<uint32_t> boundariesByLeft(const String& s) {
  std::set<uint32_t> at;
  // For k from 0 through Len there are Len+1 prefixes; for "ab" their sizes are 0, 1 and 2. The
  // set drops repeats, so a Left that fails to advance leaves the set smaller.
  for (int32_t k = 0; k <= Len(s); ++k) at.insert(static_cast<uint32_t>(Left(s, k).size()));
  return at;
}

TEST_P(Utf8Reading, LenMappingAndLimitTextCountTheSameCharacters) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(Len(c.bytes), c.characters);
  // Len+1 distinct boundaries means every character that Left counts spans at least one byte.
  EXPECT_EQ(boundariesByLeft(c.bytes).size(), static_cast<std::size_t>(c.characters) + 1);

  std::vector<uint32_t> starts;
  const QString shown = TextMapping::display(c.bytes, false, &starts);
  // toUcs4 counts code points, so each malformed byte must be shown as exactly one code point.
  EXPECT_EQ(shown.toUcs4().size(), static_cast<qsizetype>(c.characters)) << "one shown character per character";
  // Compared as sets, order and repeats in starts do not matter, but starts must also hold the end
  // offset that boundariesByLeft includes.
  EXPECT_EQ(std::set<uint32_t>(starts.begin(), starts.end()), boundariesByLeft(c.bytes));

  // Typing the whole sample into an empty field must keep exactly the first `limit` characters, as
  // Left cuts them.
  for (int32_t limit = 1; limit <= c.characters; ++limit) {
    SCOPED_TRACE(limit);
    TextField field;
    field.setLimitText(limit);
    field.userEdit(0, 0, c.bytes);
    EXPECT_EQ(field.Text(), Left(c.bytes, limit)) << "a typed text is cut after LimitText characters";
  }
  // A field already at its limit refuses one more character; raising the limit by one lets the
  // same edit through.
  TextField full;
  full.setText(c.bytes);
  full.setLimitText(c.characters);
  full.userEdit(c.bytes.size(), 0, "x");
  EXPECT_EQ(full.Text(), c.bytes) << "a text of LimitText characters takes no more";
  full.setLimitText(c.characters + 1);
  full.userEdit(c.bytes.size(), 0, "x");
  EXPECT_EQ(full.Text(), c.bytes + "x");
}

// Each case's name becomes its test's suffix, such as
// Sequences/Utf8Reading.LenMappingAndLimitTextCountTheSameCharacters/LeadF5.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Reading, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return info.param.name; });

}  // namespace
