// The request file: each failure with its exact message, and what a request
// that passes hands on (the search text, the folder, the files searched).
#include <unistd.h>

#include "Module1Fixture.h"
#include "platform/ui/Window.h"
#include "startup/Module1.h"

namespace {

struct RequestCase {
  const char* name;
  const char* request;  // "@DOCS@" stands for the document's folder
  const char* message;  // nullptr: start-up succeeds
  platform::StringList lines;
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// main.tex holds a match on lines 2 and 3 (the last with CR LF); ch1.tex,
// which it includes, one on line 1.
const char* const kMain = "\\include{ch1}\nThe theorem holds.\nLast theorem\r\n";
const char* const kChapter = "Theorem one\n";
const platform::StringList kAllMatches = {"main.tex:2:The theorem holds.", "main.tex:3:Last theorem\r",
                                          "ch1.tex:1:Theorem one"};

const RequestCase kRequests[] = {
    {"EmptyFile", "", "Insufficient data in srchincl.txt", {}},
    {"OneLineWithoutLineFeed", "theorem", "Insufficient data in srchincl.txt", {}},
    {"SearchTextAndLineFeedOnly", "theorem\n", "Empty path to file", {}},
    {"PathOfBlanksOnly", "theorem\n \t  \n", "Empty path to file", {}},
    {"EmptySearchTextWithValidPath", "\n@DOCS@/main.tex\n", "Empty search string", {}},
    {"MissingMainFileNamedTrimmed", "theorem\n  @DOCS@/none.tex \t\n", "No file found at @DOCS@/none.tex", {}},
    {"TwoLinesWithoutFinalLineFeed", "theorem\n@DOCS@/main.tex", nullptr, kAllMatches},
    {"ThirdLineIgnored", "theorem\n@DOCS@/main.tex\n/elsewhere/other.tex\n", nullptr, kAllMatches},
    {"BlanksAroundPathRemoved", "theorem\n \t@DOCS@/main.tex  \n", nullptr, kAllMatches},
    {"BlanksAroundSearchTextKept", "theorem  \n@DOCS@/main.tex\n",
     "No case-insensitive matches found in main file or includes", {}},
    {"CrLfKeepsCarriageReturnInSearchText", "theorem\r\n@DOCS@/main.tex\r\n", nullptr,
     {"main.tex:3:Last theorem\r"}},
    {"CarriageReturnAloneIsASearchText", "\r\n@DOCS@/main.tex\r\n", nullptr, {"main.tex:3:Last theorem\r"}},
};

class RequestFile : public Module1Fixture, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestFile, FailsWithItsMessageOrHandsOnTheMatches) {
  const RequestCase& c = GetParam();
  writeFile(docs + "/main.tex", kMain);
  writeFile(docs + "/ch1.tex", kChapter);
  writeRequest(withDocs(c.request));

  Module1::init();

  EXPECT_EQ(Module1::lf, "\n");
  EXPECT_EQ(Module1::sq, "'");
  if (c.message) {
    EXPECT_EQ(messages, std::vector<std::string>{withDocs(c.message)});
    EXPECT_TRUE(Module1::quitnow);
    EXPECT_EQ(quits, std::vector<int32_t>{0});
    EXPECT_EQ(window(), nullptr) << "a failed start-up must not touch the window";
    EXPECT_EQ(Module1::prefsfile, nullptr);
    EXPECT_FALSE(exists(prefsPath));
  } else {
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_FALSE(Module1::quitnow);
    EXPECT_TRUE(quits.empty());
    EXPECT_EQ(Module1::pdir, docs);
    EXPECT_EQ(Module1::lines, c.lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Request, RequestFile, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

using Request = Module1Fixture;

TEST_F(Request, MissingRequestFileBailsOut) {
  writeFile(docs + "/main.tex", kMain);
  Module1::init();
  EXPECT_EQ(messages, std::vector<std::string>{"Cannot locate file srchincl.txt in TemporaryItems. Bailing out."});
  EXPECT_TRUE(Module1::quitnow);
  EXPECT_EQ(quits, std::vector<int32_t>{0});
  EXPECT_EQ(Module1::pdir, "");
  EXPECT_TRUE(Module1::lines.empty());
  EXPECT_EQ(Module1::sq, "'");
}

TEST_F(Request, FailureAfterTheSearchLeavesFolderSetAndWindowUntouched) {
  writeFile(docs + "/main.tex", "nothing here\n");
  writeRequest(docs + "/main.tex\n" + docs + "/main.tex\n");
  Module1::init();
  EXPECT_EQ(messages, std::vector<std::string>{"No case-insensitive matches found in main file or includes"});
  EXPECT_EQ(Module1::pdir, docs);
  EXPECT_TRUE(Module1::lines.empty());
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(linesAtOpen.empty());
}

// A main file named without a folder is taken in the working folder, and
// the folder is kept as an absolute path for the saves and the hand-off.
TEST_F(Request, RelativeMainPathIsTakenInTheWorkingFolder) {
  writeFile(docs + "/main.tex", "theorem\n");
  writeRequest("theorem\nmain.tex\n");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(docs.c_str()), 0);
  Module1::init();
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Module1::pdir, docs);
  EXPECT_EQ(Module1::lines, platform::StringList{"main.tex:1:theorem"});
}

}  // namespace
