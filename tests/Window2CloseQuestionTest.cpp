// Closing the review window with unsaved rows: the question, each answer,
// and each way of closing (the window's close button, File > Quit, a close
// by the program).
#include <sys/stat.h>
#include <unistd.h>

#include <QWidget>
#include <functional>

#include "AsNobody.h"
#include "Window2Fixture.h"
#include "platform/files/FolderItem.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/QuitMenuItem.h"
#include "startup/Module1.h"
#include "window/Window2.h"

namespace {

using Answer = platform::Interaction::SaveAnswer;

struct Way {
  const char* name;
  std::function<void(Window2*)> close;
};

const Way kWays[] = {
    {"CloseButton", [](Window2* w) { w->widget()->close(); }},
    {"FileQuit", [](Window2*) { platform::QuitMenuItem::quitAction(); }},
    {"Close", [](Window2* w) { w->Close(); }},
};

struct AnswerCase {
  const char* name;
  Answer answer;
  bool saved, closed;
};

const AnswerCase kAnswers[] = {
    {"Save", Answer::Save, true, true},
    {"Discard", Answer::Discard, false, true},
    {"Cancel", Answer::Cancel, false, false},
};

class CloseQuestion : public Window2Fixture {
 protected:
  const std::string a = "one foo\ntwo\n";

  void SetUp() override {
    Window2Fixture::SetUp();
    platform::Interaction::setAskSaveHandler([this](const platform::String& q) {
      questions.push_back(q);
      return answer;
    });
  }
  void TearDown() override {
    answer = Answer::Discard;
    Window2Fixture::TearDown();
    platform::Interaction::setAskSaveHandler([](const platform::String&) { return Answer::Discard; });
  }

  // The window over a.tex's one match, with the preferences file in place.
  Window2* openA() {
    writeDoc("a.tex", a);
    writeFile(prefsPath, "old");
    Window2* w = open({"a.tex:1:one foo"});
    Module1::prefsfile = std::make_shared<platform::FolderItem>(prefsPath);
    return w;
  }

  Answer answer = Answer::Discard;
  std::vector<std::string> questions;
};

TEST_F(CloseQuestion, EachAnswerByEachWayOfClosing) {
  for (const Way& way : kWays) {
    for (const AnswerCase& c : kAnswers) {
      SCOPED_TRACE(std::string(way.name) + " " + c.name);
      Window2* w = openA();
      typeInto(0, "one bar");
      answer = c.answer;
      questions.clear();
      quits.clear();
      way.close(w);

      EXPECT_EQ(questions, std::vector<std::string>{"There are unsaved changes in 1 file. Save them before closing?"});
      EXPECT_EQ(readDoc("a.tex"), c.saved ? "one bar\ntwo\n" : a);
      EXPECT_EQ(handOffs().size(), c.saved ? 1u : 0u);
      EXPECT_EQ(window() == nullptr, c.closed);
      // The placement is stored only when the window really closes.
      EXPECT_EQ(readFile(prefsPath) != "old", c.closed);
      EXPECT_EQ(quits.empty(), !c.closed);
      if (!c.closed) {
        EXPECT_EQ(window(), w);
        answer = Answer::Discard;
        w->Close();
      }
      clearHandOffs();
      messages.clear();
    }
  }
}

TEST_F(CloseQuestion, NothingAskedWhenNothingWouldBeSaved) {
  const struct {
    const char* name;
    std::function<void(Window2*)> act;
  } cases[] = {
      {"no edit", [](Window2*) {}},
      {"edited back", [](Window2*) {
         typeInto(0, "one bar");
         typeInto(0, "one foo");
       }},
      {"row excluded", [](Window2* w) {
         typeInto(0, "one bar");
         w->CheckBox4(0)->setValue(true);
       }},
      {"file excluded", [](Window2* w) {
         typeInto(0, "one bar");
         w->CheckBox3(0)->setValue(true);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window2* w = openA();
    c.act(w);
    questions.clear();
    answer = Answer::Cancel;  // would keep the window, were it asked
    platform::QuitMenuItem::quitAction();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(readDoc("a.tex"), a);
    EXPECT_NE(readFile(prefsPath), "old");
  }
}

// Run as `nobody` when the tests run as root, so that the file's mode binds.
TEST_F(CloseQuestion, PreferencesThatCannotBeWrittenAreReportedOnceAndTheWindowCloses) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> arrange;
    const char* reason;
  } cases[] = {
      {"a folder",
       [](const std::string& prefs) {
         remove(prefs.c_str());
         mkdir(prefs.c_str(), 0700);
       },
       "Is a directory"},
      {"read-only", [](const std::string& prefs) { chmod(prefs.c_str(), 0444); }, "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window2* w = openA();
    c.arrange(prefsPath);
    messages.clear();
    {
      as_nobody::AsNobody nobody(runtimeDir.substr(0, runtimeDir.rfind('/')));
      w->Close();
    }
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot write " + prefsPath + ": " + c.reason +
                                                 ". The window's position and size will not be remembered."});
    chmod(prefsPath.c_str(), 0644);
    rmdir(prefsPath.c_str());
  }
}

}  // namespace
