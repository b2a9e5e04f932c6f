// The placement stage: the preferences file read or created, the window
// placed from it, "Search for" filled and the window shown, and only after
// the lines are complete.
#include <array>

#include "Module1Fixture.h"
#include "platform/TextEdit.h"
#include "platform/Window.h"
#include "startup/Module1.h"

namespace {

struct PrefsCase {
  const char* name;
  std::optional<std::string> prefs;  // nullopt: no preferences file
  std::array<int32_t, 4> bounds;     // left, top, width, height
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const PrefsCase& c, std::ostream* os) { *os << c.name; }

const PrefsCase kPrefs[] = {
    {"MissingFileTakesDefaults", std::nullopt, {50, 50, 950, 700}},
    {"FourFields", "100,120,800,600", {100, 120, 800, 600}},
    {"FifthFieldIgnored", "110,130,810,610,77", {110, 130, 810, 610}},
    {"ZeroIsANumber", "0,0,800,600", {0, 0, 800, 600}},
    {"FractionBlankAndExponent", "100.6, 120,8e2,600\n", {101, 120, 800, 600}},
    {"EmptyFileTakesDefaults", "", {50, 50, 950, 700}},
    {"OneField", "100", {100, 50, 950, 700}},
    {"TwoFields", "100,120", {100, 120, 950, 700}},
    {"GarbledFieldsTakeTheirDefaults", "abc,120,x800,600", {50, 120, 950, 600}},
    {"EmptyField", "100,,800,600", {100, 50, 800, 600}},
};

class PlacementTable : public Module1Fixture, public ::testing::WithParamInterface<PrefsCase> {};

TEST_P(PlacementTable, PlacesAndShowsTheWindow) {
  const PrefsCase& c = GetParam();
  if (c.prefs) writeFile(prefsPath, *c.prefs);
  runOn({{"main.tex", "theorem\n"}}, "theorem");

  ASSERT_TRUE(messages.empty()) << messages.front();
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(platform::Window::openWindows().size(), 1u);
  EXPECT_EQ((std::array<int32_t, 4>{window()->Left(), window()->Top(), window()->Width(), window()->Height()}),
            c.bounds);
  EXPECT_TRUE(window()->isShown());
  ASSERT_NE(Module1::prefsfile, nullptr);
  EXPECT_EQ(Module1::prefsfile->POSIXPath(), prefsPath);
  EXPECT_EQ(readFile(prefsPath), c.prefs ? *c.prefs : std::string("50,50,950,700"));
}

INSTANTIATE_TEST_SUITE_P(Placement, PlacementTable, ::testing::ValuesIn(kPrefs),
                         [](const ::testing::TestParamInfo<PrefsCase>& info) { return info.param.name; });

using Placement = Module1Fixture;

TEST_F(Placement, WindowMadeOnlyOnceTheLinesAreComplete) {
  runOn({{"main.tex", "\\include{ch1}\ntheorem\n"}, {"ch1.tex", "Theorem\n"}}, "theorem");
  ASSERT_EQ(linesAtOpen.size(), 1u);
  EXPECT_EQ(linesAtOpen.front(), (platform::StringList{"main.tex:2:theorem", "ch1.tex:1:Theorem"}));
}

TEST_F(Placement, SearchTextGoesToSearchForExactly) {
  writeFile(docs + "/main.tex", "that's it's\r\n");
  writeRequest("it's\r\n" + docs + "/main.tex\r\n");
  Module1::init();
  ASSERT_TRUE(messages.empty()) << messages.front();
  ASSERT_NE(searchField(), nullptr);
  EXPECT_EQ(searchField()->Text(), "it's\r");
}

TEST_F(Placement, FailedStartUpLeavesPreferencesAlone) {
  runOn({{"main.tex", "nothing\n"}}, "theorem");
  EXPECT_FALSE(exists(prefsPath));

  Module1::RuntimeInitializers();
  messages.clear();
  writeFile(prefsPath, "1,2,3");
  runOn({{"main.tex", "nothing\n"}}, "theorem");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(readFile(prefsPath), std::string("1,2,3"));
  EXPECT_EQ(Module1::prefsfile, nullptr);
  EXPECT_EQ(window(), nullptr);
}

}  // namespace
