// "Save changes" at the edges, through the real window on real files: each
// case acts as a user would (and as an outside program would on the files),
// then checks every message shown, every file's bytes with nothing lost or
// left behind, and that the window goes on saving afterwards.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>

#include "FilesTestSupport.h"
#include "Window2Fixture.h"
#include "platform/text/Text.h"
#include "startup/Module1.h"
#include "window/Window2.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

namespace {
// Red marks a row whose text differs from what the window last knew of its file line; black marks
// one that agrees.
const platform::Color kRed{0xFF0000};
const platform::Color kBlack{0x000000};
}  // namespace

class SaveFaults : public Window2Fixture {
 protected:
  // One row of the table, which run() plays in a fresh folder; every expectation is compared
  // exactly, not as a subset.
  struct Case {
    const char* what;
    Files files;   // by name within the case's folder
    // Each entry is "file:line:text", as a search would report it, and becomes one row in this
    // order.
    Strings grep;  // "@" stands for the case's folder
    // What the user and the world do; `dir` is the case's folder.
    std::function<void(SaveFaults&, const std::string& dir)> act;
    // Every message the case shows, in order; a save hands off a command line naming the files it
    // wrote.
    Strings messages;  // "@" as above
    Files after;       // every file in the case's folder afterwards
    // Runs after the messages are checked and before the closing save of "ok.tex", so it sees the
    // rows as the case left them.
    std::function<void()> then = [] {};
  };

  static void press() { window()->PushButton2()->push(); }
  // Changes rows 0 and 1, lets `outside` act on the case's folder, saves.
  static std::function<void(SaveFaults&, const std::string&)> editBothThen(
      std::function<void(const std::string& dir)> outside) {
    // The outside step runs after both rows are edited and before the save, so the file changes
    // between what the window read and what it writes.
    return [outside](SaveFaults&, const std::string& dir) {
      typeInto(0, "bar 1");
      typeInto(1, "bar b");
      outside(dir);
      press();
    };
  }
  static std::string at(std::string text, const std::string& dir) {
    // p skips past the inserted folder, so an '@' inside the folder's own path is not replaced
    // again; at("@/a.tex", "/t/case1") gives "/t/case1/a.tex".
    for (std::size_t p = 0; (p = text.find('@', p)) != std::string::npos; p += dir.size()) text.replace(p, 1, dir);
    return text;
  }
  // The hand-off expected after a save; `files` is a list of quoted names, each with a leading
  // blank, and command("") is the one expected when a save writes no file.
  static std::string command(const std::string& files) { return "cd '@';open -a TeXShop " + files; }

  // Edits rows 0 and 1 and saves while the write of "a.tex" fails by
  // throwing what `fail` throws, from within the file streams.
  static std::function<void(SaveFaults&, const std::string&)> saveWhileWriteOfAThrows(std::function<void()> fail) {
    return [fail](SaveFaults& f, const std::string& dir) {
      const std::string path = dir + "/a.tex";
      // The probe is handed each path as it is written and throws only for "a.tex", so "b.tex"
      // still goes through the streams normally. Being scoped, it stops acting when this step
      // returns.
      const files_test::ScopedWriteProbe probe([fail, path](const platform::String& written, std::uint64_t) {
        if (written == path) fail();
      });
      editBothThen([](const std::string&) {})(f, dir);
    };
  }

  // Every regular file below `dir`, by its name relative to it.
  static Files filesIn(const std::string& dir) {
    Files found;
    // Walks subfolders too, so "shared/defs.tex" is listed by its relative name, while a folder
    // standing where a file was is not listed. A file that cannot be read shows as "?".
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file()) found[fs::relative(e.path(), dir).string()] = readFile(e.path().string()).value_or("?");
    return found;
  }

  // Runs one case in a folder of its own; a last group "ok.tex" is saved
  // on its own after the case's steps, to show that the window goes on.
  void run(const Case& c, const std::string& dir) {
    SCOPED_TRACE(c.what);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : c.files) {
      fs::create_directories(fs::path(dir + "/" + name).parent_path());
      writeFile(dir + "/" + name, bytes);
    }
    // Every case also gets "ok.tex", whose row is added last, so the closing save below has a row
    // that no case touches.
    writeFile(dir + "/ok.tex", "ok\n");
    Strings grep;
    for (const auto& g : c.grep) grep.push_back(at(g, dir));
    grep.push_back("ok.tex:1:ok");
    Module1::lines = grep;
    Module1::pdir = dir;
    Window2* w = Window2::instance();
    c.act(*this, dir);
    Strings expected;
    for (const auto& m : c.messages) expected.push_back(at(m, dir));
    EXPECT_EQ(messages, expected);
    c.then();

    // Rows refused above stay changed; only "ok.tex" is saved now.
    for (int32_t k = 0; k < w->lastindex; ++k) w->CheckBox3(k)->setValue(true);
    typeInto(w->num_items, "ok saved");
    // Cleared so that only this closing save's messages are compared.
    messages.clear();
    press();
    EXPECT_EQ(messages, Strings{at(command(" 'ok.tex'"), dir)});
    Files after = c.after;
    after["ok.tex"] = "ok saved\n";
    EXPECT_EQ(filesIn(dir), after);
    // Closing the window and clearing the messages and hand-offs lets the next case in the same
    // test start from nothing.
    w->Close();
    messages.clear();
    clearHandOffs();
  }

  // The cases that need a user whom permissions bind: root reads and writes
  // past every mode, so as root they run as nobody in a child process.
  static std::vector<Case> permissionCases() {
    const Files files{{"a.tex", "foo 1\n"}, {"b.tex", "foo b\n"}};
    const Strings grep{"a.tex:1:foo 1", "b.tex:1:foo b"};
    // The mode is given back after the save, so that the file's bytes can
    // be read and compared.
    const auto editBothAfter = [](mode_t mode) {
      return [mode](SaveFaults& f, const std::string& dir) {
        editBothThen([mode](const std::string& d) { ASSERT_EQ(chmod((d + "/a.tex").c_str(), mode), 0); })(f, dir);
        ASSERT_EQ(chmod((dir + "/a.tex").c_str(), 0644), 0);
      };
    };
    // Mode 0444 lets the save read "a.tex" but not write it. Mode 0200 lets it write but not read,
    // so the failure is reported at opening.
    return {
        {"a file made read-only is reported and kept whole, and the other files are saved",
         files,
         grep,
         editBothAfter(0444),
         {"Cannot write @/a.tex: Permission denied. The file was not saved.", command(" 'b.tex'")},
         {{"a.tex", "foo 1\n"}, {"b.tex", "bar b\n"}}},
        {"a file that cannot be read is reported and kept whole, and the other files are saved",
         files,
         grep,
         editBothAfter(0200),
         {"Cannot open @/a.tex: Permission denied. The file was not saved.", command(" 'b.tex'")},
         {{"a.tex", "foo 1\n"}, {"b.tex", "bar b\n"}}},
    };
  }

  // Each case gets its own folder, case1, case2 and so on, so no case sees another's files.
  void runAll(const std::vector<Case>& cases) {
    int n = 0;
    for (const auto& c : cases) run(c, docs + "/case" + std::to_string(++n));
  }
};

TEST_F(SaveFaults, Table) {
  const std::string a = "foo 1\nx\nfoo 3\nfoo 4\n";
  const Strings grepA{"a.tex:1:foo 1", "a.tex:3:foo 3", "a.tex:4:foo 4"};
  runAll({
      {"an include named by its absolute path is saved there and handed off as it is",
       {{"main.tex", "foo m\n"}, {"shared/defs.tex", "x\nfoo d\n"}},
       {"main.tex:1:foo m", "@/shared/defs.tex:2:foo d"},
       [](SaveFaults&, const std::string&) {
         // Row 1 is the include's row; only it changes, so only that absolute name is handed off.
         typeInto(1, "bar d");
         press();
       },
       {command(" '@/shared/defs.tex'")},
       {{"main.tex", "foo m\n"}, {"shared/defs.tex", "x\nbar d\n"}}},

      {"two names of one file: a save through one name shows in the other's rows, and a save through them "
       "goes on from there",
       {{"ch1.tex", "foo 1\nfoo 2\n"}, {"b.tex", "foo b\n"}},
       {"ch1.tex:1:foo 1", "b.tex:1:foo b", "./ch1.tex:1:foo 1", "./ch1.tex:2:foo 2"},
       [](SaveFaults&, const std::string&) {
         typeInto(0, "bar 1");
         press();
         EXPECT_EQ(rowText(2), "bar 1");
         EXPECT_EQ(rowColor(2), kBlack);
         typeInto(2, "baz 1");
         typeInto(3, "baz 2");
         press();
       },
       {command(" 'ch1.tex'"), command(" './ch1.tex'")},
       {{"ch1.tex", "baz 1\nbaz 2\n"}, {"b.tex", "foo b\n"}},
       [] {
         EXPECT_EQ(rowText(0), "baz 1");
         EXPECT_EQ(rowColor(0), kBlack);
         EXPECT_EQ(rowColor(2), kBlack);
       }},

      {"two names of one file in one save: each group writes only the rows changed before it",
       {{"ch1.tex", "foo 1\nfoo 2\n"}},
       {"ch1.tex:1:foo 1", "ch1.tex:2:foo 2", "./ch1.tex:1:foo 1", "./ch1.tex:2:foo 2"},
       [](SaveFaults&, const std::string&) {
         // Rows 0 and 3 are in different groups that name one file, and one save writes both. The
         // file ends with both edits, so the second group did not write over the first.
         typeInto(0, "bar 1");
         typeInto(3, "bar 2");
         press();
       },
       {command(" 'ch1.tex' './ch1.tex'")},
       {{"ch1.tex", "bar 1\nbar 2\n"}},
       [] {
         // Each shows the text that the other name's group wrote there.
         EXPECT_EQ(rowText(1), "bar 2");
         EXPECT_EQ(rowText(2), "bar 1");
         EXPECT_EQ(rowColor(1), kBlack);
         EXPECT_EQ(rowColor(2), kBlack);
       }},

      {"two hard links of one file in one save: the second group reads what the first wrote",
       {{"a.tex", "foo 1\nfoo 2\n"}, {"b.tex", "foo 1\nfoo 2\n"}},
       {"a.tex:1:foo 1", "b.tex:2:foo 2"},
       [](SaveFaults&, const std::string& dir) {
         ASSERT_EQ(unlink((dir + "/b.tex").c_str()), 0);
         ASSERT_EQ(link((dir + "/a.tex").c_str(), (dir + "/b.tex").c_str()), 0);
         typeInto(0, "bar 1");
         typeInto(1, "bar 2");
         press();
       },
       {command(" 'a.tex' 'b.tex'")},
       {{"a.tex", "bar 1\nbar 2\n"}, {"b.tex", "bar 1\nbar 2\n"}}},

      {"a row given line breaks moves the rows below it, and later saves of the file go on",
       {{"a.tex", a}},
       grepA,
       [](SaveFaults&, const std::string&) {
         typeInto(0, "foo 1\nmore\nlines");
         press();
         typeInto(1, "bar 3");
         press();
         typeInto(0, "foo 1");
         typeInto(2, "bar 4");
         press();
       },
       {command(" 'a.tex'"), command(" 'a.tex'"), command(" 'a.tex'")},
       {{"a.tex", "foo 1\nx\nbar 3\nbar 4\n"}},
       [] {
         EXPECT_EQ(window()->TextField2(1)->Text(), "3");
         EXPECT_EQ(window()->TextField2(2)->Text(), "4");
       }},

      {"after rows moved, a change made outside at a row's new line is still refused",
       {{"a.tex", a}},
       grepA,
       [](SaveFaults& f, const std::string& dir) {
         typeInto(0, "foo 1\nmore");
         press();
         EXPECT_EQ(window()->TextField2(1)->Text(), "4");
         EXPECT_EQ(window()->TextField2(2)->Text(), "5");
         f.writeFile(dir + "/a.tex", "foo 1\nmore\nx\nfoo 3 by someone else\nfoo 4\n");
         typeInto(1, "bar 3");
         press();
       },
       {command(" 'a.tex'"),
        "The file @/a.tex was not saved: line 4 no longer holds the text found by the search.", command("")},
       {{"a.tex", "foo 1\nmore\nx\nfoo 3 by someone else\nfoo 4\n"}}},

      {"a last line given a final line break, then emptied, is written each time",
       {{"a.tex", "x\nfoo"}},
       {"a.tex:2:foo"},
       [](SaveFaults&, const std::string&) {
         // The file ends without a line break; each of the three edits changes the bytes at that
         // end and must be written.
         typeInto(0, "foo\n");
         press();
         typeInto(0, "");
         press();
         typeInto(0, "bar");
         press();
       },
       {command(" 'a.tex'"), command(" 'a.tex'"), command(" 'a.tex'")},
       {{"a.tex", "x\nbar"}}},

      {"a row edited back to its first text after a save is red and written again",
       {{"a.tex", "a alpha\n"}},
       {"a.tex:1:a alpha"},
       [](SaveFaults&, const std::string&) {
         // After the save, the known text is "a alpha one two", so going back to the search's text
         // is a change again.
         typeInto(0, "a alpha one two");
         press();
         EXPECT_EQ(rowColor(0), kBlack);
         typeInto(0, "a alpha");
         EXPECT_EQ(rowColor(0), kRed);
         press();
         EXPECT_EQ(rowColor(0), kBlack);
       },
       {command(" 'a.tex'"), command(" 'a.tex'")},
       {{"a.tex", "a alpha\n"}}},

      {"a second save with nothing changed since shows and writes nothing",
       {{"a.tex", a}},
       grepA,
       [this](SaveFaults&, const std::string&) {
         // The second press finds nothing changed, so it shows no message and hands off nothing:
         // one hand-off in all.
         typeInto(1, "bar 3");
         press();
         press();
         EXPECT_EQ(handOffs().size(), 1u);
       },
       {command(" 'a.tex'")},
       {{"a.tex", "foo 1\nx\nbar 3\nfoo 4\n"}}},

      {"a file name of 250 bytes is saved",
       {{std::string(246, 'n') + ".tex", "foo 1\n"}},
       {std::string(246, 'n') + ".tex:1:foo 1"},
       [](SaveFaults&, const std::string&) {
         typeInto(0, "bar 1");
         press();
       },
       {command(" '" + std::string(246, 'n') + ".tex'")},
       {{std::string(246, 'n') + ".tex", "bar 1\n"}}},

      {"a write that fails with a logic error is reported, and the other files are saved",
       {{"a.tex", a}, {"b.tex", "foo b\n"}},
       {"a.tex:1:foo 1", "b.tex:1:foo b"},
       saveWhileWriteOfAThrows([] { throw std::logic_error("the text has no end"); }),
       {"Cannot write @/a.tex: the text has no end. The file was not saved.", command(" 'b.tex'")},
       {{"a.tex", a}, {"b.tex", "bar b\n"}}},

      {"a write that runs out of memory is reported, and the other files are saved",
       {{"a.tex", a}, {"b.tex", "foo b\n"}},
       {"a.tex:1:foo 1", "b.tex:1:foo b"},
       saveWhileWriteOfAThrows([] { throw std::bad_alloc(); }),
       {"Cannot write @/a.tex: there is not enough memory. The file was not saved.", command(" 'b.tex'")},
       {{"a.tex", a}, {"b.tex", "bar b\n"}}},

      {"a write that fails with something that is no exception is reported, and the other files are saved",
       {{"a.tex", a}, {"b.tex", "foo b\n"}},
       {"a.tex:1:foo 1", "b.tex:1:foo b"},
       saveWhileWriteOfAThrows([] { throw 42; }),
       {"Cannot write @/a.tex: an unexpected failure. The file was not saved.", command(" 'b.tex'")},
       {{"a.tex", a}, {"b.tex", "bar b\n"}}},

      {"a deleted file is reported, and the other files are saved",
       {{"a.tex", a}, {"b.tex", "foo b\n"}},
       {"a.tex:1:foo 1", "b.tex:1:foo b"},
       editBothThen([](const std::string& dir) { ASSERT_EQ(unlink((dir + "/a.tex").c_str()), 0); }),
       {"Can't locate file @/a.tex", command(" 'b.tex'")},
       {{"b.tex", "bar b\n"}}},

      {"a file replaced by a folder is reported, and the other files are saved",
       {{"a.tex", a}, {"b.tex", "foo b\n"}},
       {"a.tex:1:foo 1", "b.tex:1:foo b"},
       editBothThen([](const std::string& dir) {
         // Nothing is left where a.tex was that filesIn lists, so "after" names only "b.tex".
         ASSERT_EQ(unlink((dir + "/a.tex").c_str()), 0);
         ASSERT_EQ(mkdir((dir + "/a.tex").c_str(), 0700), 0);
       }),
       {"Cannot read @/a.tex: Is a directory. The file was not saved.", command(" 'b.tex'")},
       {{"b.tex", "bar b\n"}}},

      {"a file changed since the search is not written over",
       {{"a.tex", a}, {"b.tex", "foo b\n"}},
       {"a.tex:1:foo 1", "b.tex:1:foo b"},
       editBothThen([](const std::string& dir) { writeFile(dir + "/a.tex", "foo 1 by someone else\n"); }),
       {"The file @/a.tex was not saved: line 1 no longer holds the text found by the search.",
        command(" 'b.tex'")},
       {{"a.tex", "foo 1 by someone else\n"}, {"b.tex", "bar b\n"}}},

      {"a line past the file's end is not written",
       {{"a.tex", a}},
       grepA,
       [](SaveFaults& f, const std::string& dir) {
         typeInto(2, "bar 4");
         f.writeFile(dir + "/a.tex", "foo 1\n");
         press();
       },
       {"The file @/a.tex was not saved: line 4 is past the file's end (1 line).", command("")},
       {{"a.tex", "foo 1\n"}}},
  });
}

namespace {

// Set only in the environment of the child process below: it alone
// registers the unprivileged half, so that a normal run neither lists it
// nor counts it as a test that did not run.
constexpr const char* kAsNobodyVariable = "QUORVANE_TESTS_AS_NOBODY";

}  // namespace

TEST_F(SaveFaults, PermissionsAsAnUnprivilegedUser) {
  // Any other user is already bound by modes, so the cases run here directly.
  if (geteuid() != 0) {
    runAll(permissionCases());
    return;
  }
  // As root, this test binary is run again as nobody, so that the modes in the cases bind.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string asNobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
  // Either check failing means the child could not run, so the test is skipped instead of failing.
  if (std::system((asNobody + "true >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "running as root, and setpriv cannot switch to the user nobody here";
  if (std::system((asNobody + "test -x '" + self + "' >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "running as root, and the user nobody cannot run " << self
                 << " (a folder above it is closed to others)";
  // The variable makes the child register the unprivileged test, and the filter runs only it.
  const std::string command = "HOME=/tmp " + std::string(kAsNobodyVariable) + "=1 " + asNobody + "'" + self +
                              "' --gtest_filter=SaveFaults.PermissionCasesAsNobody 2>&1";
  FILE* child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, child)) > 0;) output.append(buffer, n);
  const int status = pclose(child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  // A filter that matches no test still exits with 0, so the line naming one passed test shows the
  // cases really ran.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

namespace {

// Registered only in the child, where it refuses to run as root and plays the same cases as the
// unprivileged branch above.
class PermissionCasesAsNobody : public SaveFaults {
 public:
  void TestBody() override {
    ASSERT_NE(geteuid(), 0u) << "meant to run as an unprivileged user";
    runAll(permissionCases());
  }
};

// Evaluated while statics are set up, before the tests are listed; the comma expression registers
// the test and yields true, and with the variable unset nothing is registered.
[[maybe_unused]] const bool kAsNobodyRegistered =
    std::getenv(kAsNobodyVariable) != nullptr &&
    (::testing::RegisterTest("SaveFaults", "PermissionCasesAsNobody", nullptr, nullptr, __FILE__, __LINE__,
                             []() -> SaveFaults* { return new PermissionCasesAsNobody; }),
     true);

}  // namespace
