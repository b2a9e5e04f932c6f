// The line search: the exact command, and grep's real output turned into
// lines or into the start-up failure.
#include <sys/stat.h>

#include "Module1Fixture.h"
#include "startup/Module1.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// The command quotes with the apostrophe that the start-up keeps.
class LineSearchCommand : public ::testing::Test {
 protected:
  // searchCommand quotes with sq, which this fixture sets because init is not run here; it is
  // cleared afterwards so the value does not carry into other tests.
  void SetUp() override { Module1::sq = "'"; }
  void TearDown() override { Module1::sq.clear(); }
};

// In grep, -a reads binary as text, -F takes the pattern literally, -H prints file names, -n
// prints line numbers and -i ignores case. The -e and "--" keep a pattern or file name that starts
// with a dash from being read as an option.
TEST_F(LineSearchCommand, ExactForTheExample) {
  EXPECT_EQ(Module1::searchCommand("/docs/thesis", "Theorem", {"main.tex", "ch1.tex"}),
            "cd '/docs/thesis';/usr/bin/grep -aFHni -e 'Theorem' -- 'main.tex' 'ch1.tex'");
}

// Each apostrophe becomes '\'' (close, escaped apostrophe, reopen), so the semicolons in the file
// name stay inside the quoted argument.
TEST_F(LineSearchCommand, EveryApostropheWrittenAsQuotedEscape) {
  EXPECT_EQ(Module1::searchCommand("/home/o'hara/it's", "don't", {"main.tex", "x';rm -rf ~;'.tex"}),
            "cd '/home/o'\\''hara/it'\\''s';/usr/bin/grep -aFHni -e 'don'\\''t' -- 'main.tex' "
            "'x'\\'';rm -rf ~;'\\''.tex'");
}

// A main file at the root gives an empty folder, which the command turns into '/'.
TEST_F(LineSearchCommand, EmptyFolderOfAMainFileAtTheRootIsTheRoot) {
  EXPECT_EQ(Module1::searchCommand("", "a", {"main.tex"}), "cd '/';/usr/bin/grep -aFHni -e 'a' -- 'main.tex'");
}

struct SearchCase {
  const char* name;
  Files files;  // the first is the main file
  const char* searchText;
  // These are grep's "file:line:text" lines, in the order they appear.
  platform::StringList lines;  // expected when `message` is nullptr
  const char* message;
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

std::string numbered(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "filler " + std::to_string(i) + "\n";
  return text;
}

// The lines are kept exactly as grep writes them, colons in the text and trailing "\r" included.
// Files come in list order after the main file. A missing include gives "Error running grep: "
// followed by grep's whole output, and no match at all gives a fixed message.
const SearchCase kSearches[] = {
    {"ColonsInTextKept", {{"main.tex", "\\include{ch1}\n"}, {"ch1.tex", numbered(1, 11) + "a:b\n"}}, "a:b",
     {"ch1.tex:12:a:b"}, nullptr},
    {"MissingIncludeFailsWithGrepsMessage", {{"main.tex", "theorem\n\\include{ch9}\n"}}, "theorem", {},
     "Error running grep: main.tex:1:theorem\n/usr/bin/grep: ch9.tex: No such file or directory\n"},
    {"NoMatchFails", {{"main.tex", "\\include{ch1}\nnothing\n"}, {"ch1.tex", "nor here\n"}}, "theorem", {},
     "No case-insensitive matches found in main file or includes"},
    {"FileListedTwiceGivesLinesTwice",
     {{"main.tex", "\\include{ch1}\\include{ch1}\n"}, {"ch1.tex", "x\ntheorem\n"}}, "theorem",
     {"ch1.tex:2:theorem", "ch1.tex:2:theorem"}, nullptr},
    {"CrLfKeepsCarriageReturn", {{"main.tex", "\\include{ch1}\n"}, {"ch1.tex", "a\r\nTheorem 1\r\nb\r\n"}},
     "theorem", {"ch1.tex:2:Theorem 1\r"}, nullptr},
    {"FilesInListOrder",
     {{"main.tex", "\\include{b}\n\\include{a}\ntheorem m\n"}, {"a.tex", "theorem a\n"}, {"b.tex", "theorem b\n"}},
     "theorem", {"main.tex:3:theorem m", "b.tex:1:theorem b", "a.tex:1:theorem a"}, nullptr},
    {"SearchTextStartingWithDash", {{"main.tex", "-r option\n--r\nr\n"}}, "-r",
     {"main.tex:1:-r option", "main.tex:2:--r"}, nullptr},
    {"SearchTextWithApostrophe", {{"main.tex", "it's here\nits here\n"}}, "it's", {"main.tex:1:it's here"}, nullptr},
    {"FullStopIsLiteral", {{"main.tex", "a.b\naxb\n"}}, "a.b", {"main.tex:1:a.b"}, nullptr},
    {"AsteriskIsLiteral", {{"main.tex", "a*\naa\nb\n"}}, "a*", {"main.tex:1:a*"}, nullptr},
    {"LetterCaseIgnored", {{"main.tex", "theorem\nTheorem\nTHEOREM\ntheory\n"}}, "THEOREM",
     {"main.tex:1:theorem", "main.tex:2:Theorem", "main.tex:3:THEOREM"}, nullptr},
    {"NonAsciiLetterCaseIgnored", {{"main.tex", "\xc3\x84rger\n\xc3\xa4rger\n"}}, "\xc3\x84RGER",
     {"main.tex:1:\xc3\x84rger", "main.tex:2:\xc3\xa4rger"}, nullptr},
    {"IncludeNamesLookingLikeOptionsAreFiles",
     {{"main.tex", "theorem\n\\include{-r}\n\\include{--exclude=*}\n"},
      {"-r.tex", "theorem r\n"},
      {"--exclude=*.tex", "theorem x\n"}},
     "theorem", {"main.tex:1:theorem", "-r.tex:1:theorem r", "--exclude=*.tex:1:theorem x"}, nullptr},
    {"IncludesOfIncludesNotFollowed", {{"main.tex", "\\include{ch1}\n"}, {"ch1.tex", "theorem\n\\include{ch2}\n"}},
     "theorem", {"ch1.tex:1:theorem"}, nullptr},
    {"LatinOneLineShownWithoutBinaryNotice",
     {{"main.tex", "\\include{ch1}\n"}, {"ch1.tex", "Th\xe9or\xe8me: theorem\nplain theorem\n"}}, "theorem",
     {"ch1.tex:1:Th\xe9or\xe8me: theorem", "ch1.tex:2:plain theorem"}, nullptr},
};

class LineSearchTable : public Module1Fixture, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(LineSearchTable, KeepsGrepsLinesOrFails) {
  const SearchCase& c = GetParam();
  runOn(c.files, c.searchText);
  if (c.message) {
    // The failure path shows one message, sets quitnow, quits with code 0 and makes no window.
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(Module1::quitnow);
    EXPECT_EQ(quits, std::vector<int32_t>{0});
    EXPECT_EQ(window(), nullptr);
  } else {
    // The streamed front() is evaluated only when the expectation fails, which means messages is
    // not empty.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(Module1::lines, c.lines);
  }
}

INSTANTIATE_TEST_SUITE_P(LineSearch, LineSearchTable, ::testing::ValuesIn(kSearches),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

using LineSearch = Module1Fixture;

// The include name holds apostrophes and semicolons. The single expected line shows that grep read
// the file under that exact name. The absence of "pwned" in docs shows that no part of the name
// ran as a separate command.
TEST_F(LineSearch, ApostropheInIncludeNameRunsNoCommand) {
  const std::string crafted = "x';touch pwned;'";
  runOn({{"main.tex", "\\include{" + crafted + "}\n"}, {crafted + ".tex", "theorem\n"}}, "theorem");
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(Module1::lines, platform::StringList{crafted + ".tex:1:theorem"});
  EXPECT_FALSE(exists(docs + "/pwned"));
  EXPECT_FALSE(exists(docs + "/pwned;'.tex"));
}

TEST_F(LineSearch, ApostropheInFolderName) {
  // docs is changed before runOn, so the main file is written into the subfolder whose name holds
  // the apostrophe; pdir must equal that folder.
  docs += "/it's mine";
  ASSERT_EQ(mkdir(docs.c_str(), 0700), 0);
  runOn({{"main.tex", "Theorem\n"}}, "theorem");
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(Module1::pdir, docs);
  EXPECT_EQ(Module1::lines, platform::StringList{"main.tex:1:Theorem"});
}

TEST_F(LineSearch, CommandLongerThanOneArgumentRuns) {
  // 1500 includes of a 100-character name: a command of about 160 KiB, more
  // than Linux passes in one argument (128 KiB).
  const std::string name(100, 'c');
  std::string mainText = "theorem\n";
  for (int i = 0; i < 1500; ++i) mainText += "\\include{" + name + "}\n";
  runOn({{"main.tex", mainText}, {name + ".tex", "x\ntheorem\n"}}, "theorem");
  ASSERT_TRUE(messages.empty()) << messages.front().substr(0, 500);
  // The same file is listed 1500 times and matches once each time, so there are 1500 lines plus
  // the main file's one: 1501.
  ASSERT_EQ(Module1::lines.size(), 1501u);
  EXPECT_EQ(Module1::lines.front(), "main.tex:1:theorem");
  EXPECT_EQ(Module1::lines.back(), name + ".tex:2:theorem");
}

}  // namespace

namespace {

TEST_F(LineSearch, BundledSampleFindsItsChaptersButNotTheCommentedOne) {
  // QUORVANE_SOURCE_DIR comes from the build; every sample file is copied into docs so that the
  // run uses only the sandbox.
  const std::string sample = std::string(QUORVANE_SOURCE_DIR) + "/examples/thesis/";
  Files files;
  for (const char* name : {"main.tex", "intro.tex", "methods.tex", "results.tex", "appendix.tex", "draft.tex"}) {
    auto content = readFile(sample + name);
    ASSERT_TRUE(content) << name;
    files.emplace_back(name, *content);
  }
  runOn(files, "theorem");
  ASSERT_TRUE(messages.empty()) << messages.front();
  ASSERT_EQ(Module1::lines.size(), 12u);
  // This line keeps its carriage return and its upper-case match.
  EXPECT_EQ(Module1::lines[6], "methods.tex:2:We prove each THEOREM by counting.\r");
  EXPECT_EQ(Module1::lines.back(), "appendix.tex:2:Theorems of earlier work, listed for reference.");
  // rfind with position 0 returns 0 only when the line starts with "draft.tex", so any line from
  // the commented-out include fails here.
  for (std::string_view line : Module1::lines) EXPECT_NE(line.rfind("draft.tex", 0), 0u) << line;
}

}  // namespace
