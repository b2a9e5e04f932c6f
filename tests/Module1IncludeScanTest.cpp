// The include scan: which "\include{" lines of the main text name a file to
// search, and the exact names they give.
#include <gtest/gtest.h>

#include <ostream>

#include "startup/Module1.h"

namespace {

// mainText is scanned, and files lists the expected names in order.
struct ScanCase {
  const char* name;
  const char* mainText;
  platform::StringList files;
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

// The cases pin these rules. "\include{" matches only in exact lower case with no blank before the
// brace. The name runs to the next "}", byte for byte, with ".tex" always appended. A "%" without
// a backslash before it stops the scan for the rest of that line, even when it falls inside a
// name. Only "\n" ends a line. An unclosed name yields nothing.
const ScanCase kScans[] = {
    {"NoInclude", "\\documentclass{book}\n\\input{ch1}\n", {}},
    {"NameGetsTex", "\\include{ch1}\n", {"ch1.tex"}},
    {"TexAppendedAlways", "\\include{ch1.tex}\n", {"ch1.tex.tex"}},
    {"BlanksInNameKept", "\\include{ ch1 }\n", {" ch1 .tex"}},
    {"EmptyName", "\\include{}\n", {".tex"}},
    {"SameNameTwice", "\\include{a}\n\\include{a}\n", {"a.tex", "a.tex"}},
    {"PercentBeforeOnLineComments", "text % \\include{a}\n\\include{b}\n", {"b.tex"}},
    {"EscapedPercentDoesNotComment", "50\\% done \\include{a}\n", {"a.tex"}},
    {"EscapedThenRealPercentComments", "\\%% \\include{a}\n", {}},
    {"PercentOnEarlierLineNoEffect", "% old\n\\include{a}\n", {"a.tex"}},
    {"TwoOnOneLine", "\\include{a}\\include{b}\n", {"a.tex", "b.tex"}},
    {"PercentBetweenTwo", "\\include{a} % \\include{b}\n", {"a.tex"}},
    {"PercentBeforeBoth", "% \\include{a}\\include{b}\n", {"b.tex"}},
    {"PercentInPreviousNameComments", "\\include{a%b}\\include{c}\n", {"a%b.tex"}},
    {"LineEndInsideNameKept", "\\include{a\nb}\n", {"a\nb.tex"}},
    {"NoCloseBeforeNextIncludeSkipped", "\\include{a\n\\include{b}\n", {"b.tex"}},
    {"NoCloseAtEndSkipped", "\\include{a\n", {}},
    {"OtherLetterCaseNotRecognised", "\\Include{a}\n\\INCLUDE{b}\n", {}},
    {"BlankBeforeBraceNotRecognised", "\\include {a}\n", {}},
    {"CarriageReturnDoesNotEndALine", "%x\r\\include{a}\r", {}},
    {"CrLfLineEnds", "%x\r\n\\include{a}\r\n\\include{b}\r\n", {"a.tex", "b.tex"}},
    {"NonAsciiNameWhole", "\\include{Kapitel-\xc3\xa4\xc3\xb6}\n", {"Kapitel-\xc3\xa4\xc3\xb6.tex"}},
    {"InvalidByteInNameKept", "\\include{a\xe9" "b}\n", {"a\xe9" "b.tex"}},
};

class IncludeScanTable : public ::testing::TestWithParam<ScanCase> {};

// The whole lists are compared, so order and repeated names both count.
TEST_P(IncludeScanTable, ListsTheIncludedFiles) {
  EXPECT_EQ(Module1::includedFiles(GetParam().mainText), GetParam().files);
}

// The name generator turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(IncludeScan, IncludeScanTable, ::testing::ValuesIn(kScans),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

}  // namespace
