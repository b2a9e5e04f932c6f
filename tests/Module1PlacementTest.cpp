// The placement stage: the preferences file read or created, the window
// placed from it, "Search for" filled and the window shown, and only after
// the lines are complete.
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <functional>

#include "AsNobody.h"
#include "Module1Fixture.h"
#include <QGuiApplication>
#include <QScreen>
#include "platform/ui/TextEdit.h"
#include "platform/ui/Window.h"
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
    {"ZeroIsANumber", "0,100,800,600", {0, 100, 800, 600}},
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

namespace {

// Preferences that cannot be used never stop the start: the window opens
// (at the defaults when they cannot be read), and only a file that cannot be
// made, or something else in its place, is reported, once, with the path
// and the reason. Each case runs as
// `nobody` when the tests run as root.
struct PrefsTroubleCase {
  const char* name;
  std::function<void(const std::string& prefs, const std::string& config)> arrange;
  const char* message;  // with @PREFS@ for the file's path; empty for none
  bool remembered;      // prefsfile set, so that closing writes it
};

void PrintTo(const PrefsTroubleCase& c, std::ostream* os) { *os << c.name; }

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

const PrefsTroubleCase kTrouble[] = {
    {"PrefsIsAFolder", [](const std::string& prefs, const std::string&) { mkdir(prefs.c_str(), 0700); },
     "Cannot use @PREFS@: Is a directory. The window's position and size will not be remembered.", false},
    {"PrefsUnreadable",
     [](const std::string& prefs, const std::string&) {
       writeBytes(prefs, "100,120,800,600");
       chmod(prefs.c_str(), 0);
     },
     "", true},
    {"ConfigFolderUnwritable", [](const std::string&, const std::string& config) { chmod(config.c_str(), 0555); },
     "Cannot write @PREFS@: Permission denied. The window's position and size will not be remembered.", false},
};

class PrefsTrouble : public Module1Fixture, public ::testing::WithParamInterface<PrefsTroubleCase> {};

TEST_P(PrefsTrouble, WindowOpensAtTheDefaults) {
  const PrefsTroubleCase& c = GetParam();
  c.arrange(prefsPath, configDir);
  writeFile(docs + "/main.tex", "theorem\n");
  writeRequest("theorem\n" + docs + "/main.tex\n");
  {
    as_nobody::AsNobody nobody(runtimeDir.substr(0, runtimeDir.rfind('/')));
    Module1::init();
  }

  std::vector<std::string> expected;
  if (*c.message) {
    std::string m = c.message;
    m.replace(m.find("@PREFS@"), 7, prefsPath);
    expected.push_back(m);
  }
  EXPECT_EQ(messages, expected);
  EXPECT_FALSE(Module1::quitnow);
  EXPECT_TRUE(quits.empty());
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->isShown());
  EXPECT_EQ((std::array<int32_t, 4>{window()->Left(), window()->Top(), window()->Width(), window()->Height()}),
            (std::array<int32_t, 4>{50, 50, 950, 700}));
  EXPECT_EQ(Module1::prefsfile != nullptr, c.remembered);
}

INSTANTIATE_TEST_SUITE_P(Placement, PrefsTrouble, ::testing::ValuesIn(kTrouble),
                         [](const ::testing::TestParamInfo<PrefsTroubleCase>& info) { return info.param.name; });

}  // namespace

namespace {

// The real window against the test desktop (TestMain: a 1600x1200 main
// screen and a 1024x768 one to its right): stored bounds that show the top
// edge stay exactly; others land wholly on a screen, title included.
struct ScreenCase {
  const char* name;
  const char* prefs;
  int screen;  // -1: stays as stored; else the screen it must land on
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

const ScreenCase kScreenCases[] = {
    {"OnTheMainScreenStays", "900,919,950,700", -1},
    {"OnTheSideScreenStays", "1700,60,900,600", -1},
    {"BelowTheSideScreenMovesOntoIt", "1700,919,950,700", 1},
    {"FarOffMovesOntoTheMainScreen", "-5000,-3000,-100,-50", 0},
    {"HugeIsShrunkOntoTheMainScreen", "50,50,99999999999,99999999999", 0},
};

class OnScreen : public Module1Fixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(OnScreen, TopEdgeOnAScreen) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() != 2) GTEST_SKIP() << "needs the two offscreen test screens; QT_QPA_PLATFORM names another platform";
  const ScreenCase& c = GetParam();
  writeFile(prefsPath, c.prefs);
  runOn({{"main.tex", "theorem\n"}}, "theorem");
  ASSERT_NE(window(), nullptr);
  const QRect content(window()->Left(), window()->Top(), window()->Width(), window()->Height());
  if (c.screen < 0) {
    const QStringList f = QString::fromLatin1(c.prefs).split(',');
    EXPECT_EQ(content, QRect(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt()));
    return;
  }
  const QRect area = screens[c.screen]->availableGeometry();
  EXPECT_TRUE(area.contains(content)) << content.x() << "," << content.y() << " " << content.width() << "x"
                                      << content.height();
  EXPECT_GT(content.top(), area.top()) << "no room for the title";
  EXPECT_GE(content.width(), window()->MinWidth());
  EXPECT_GE(content.height(), window()->MinHeight());
}

INSTANTIATE_TEST_SUITE_P(Placement, OnScreen, ::testing::ValuesIn(kScreenCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

}  // namespace
