// File items, the user's special folders and reading files as bytes.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <optional>

#include "FilesTestSupport.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/IOException.h"
#include "platform/runtime/NilObjectException.h"
#include "platform/files/SpecialFolder.h"
#include "platform/files/TextInputStream.h"

using namespace platform;
using files_test::ReadFile;
using files_test::ScopedEnv;
using files_test::WriteFile;

namespace {

// Each test gets a fresh QTemporaryDir, and root_ keeps its path as a std::string so that cases
// can build paths by plain concatenation.
class FilesFolderItem : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the temporary directory could not be made, the test stops here rather than running its
    // cases against an empty root_.
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path().toStdString();
  }
  QTemporaryDir dir_;
  std::string root_;
};

TEST_F(FilesFolderItem, ChildJoinsWithOneSlash) {
  // Child adds a slash only where the parent path lacks one, so "/" with "main.tex" gives
  // "/main.tex", not "//main.tex", and a space in a name is kept as it is.
  EXPECT_EQ(FolderItem("/docs/thesis").Child("ch1.tex")->POSIXPath(), "/docs/thesis/ch1.tex");
  EXPECT_EQ(FolderItem("/").Child("main.tex")->POSIXPath(), "/main.tex");
  EXPECT_EQ(FolderItem("/docs/").Child("a b")->POSIXPath(), "/docs/a b");
}

TEST_F(FilesFolderItem, ExistsFollowsLinks) {
  WriteFile(root_ + "/file", "x");
  ASSERT_EQ(mkdir((root_ + "/folder").c_str(), 0700), 0);
  // The link targets are relative, so they resolve from the link's own folder: "link" reaches
  // root_/file, while "gone" is never made, which leaves "dangling" broken.
  ASSERT_EQ(symlink("file", (root_ + "/link").c_str()), 0);
  ASSERT_EQ(symlink("gone", (root_ + "/dangling").c_str()), 0);
  const struct {
    const char* name;
    bool exists;
  } cases[] = {{"file", true}, {"folder", true}, {"link", true}, {"dangling", false}, {"missing", false}};
  for (const auto& c : cases) {
    // Exists follows links: a link to a real file counts, a dangling one does not, and a folder
    // counts as well as a file.
    EXPECT_EQ(FolderItem(root_).Child(c.name)->Exists(), c.exists) << c.name;
  }
  EXPECT_FALSE(FolderItem("").Exists());
}

TEST_F(FilesFolderItem, GetFolderItemTakesPosixPathsOnly) {
  // The second argument selects the path format, and only 1 is accepted; 0, 3 and an empty path
  // all give nil.
  EXPECT_EQ(GetFolderItem("/docs/main.tex", 1)->POSIXPath(), "/docs/main.tex");
  EXPECT_EQ(GetFolderItem("", 1), nullptr);
  EXPECT_EQ(GetFolderItem("/docs/main.tex", 0), nullptr);
  EXPECT_EQ(GetFolderItem("/docs/main.tex", 3), nullptr);

  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  // The working directory is changed only around the one call, so that later tests keep their own.
  ASSERT_EQ(chdir(root_.c_str()), 0);
  char here[4096];
  // The expected prefix is read back with getcwd rather than taken from root_, because getcwd
  // gives the resolved directory.
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  const FolderItemPtr relative = GetFolderItem("main.tex", 1);
  ASSERT_EQ(chdir(saved), 0);
  // The relative name was made absolute against the directory current at the call, not at the time
  // POSIXPath is read.
  EXPECT_EQ(relative->POSIXPath(), std::string(here) + "/main.tex");
}

TEST_F(FilesFolderItem, SpecialFoldersFollowXdgFolders) {
  ScopedEnv env;
  // Temporary is the TemporaryItems folder under XDG_RUNTIME_DIR, and ApplicationData is
  // XDG_CONFIG_HOME itself; ScopedEnv puts both back when the test ends.
  env.set("XDG_RUNTIME_DIR", root_);
  env.set("XDG_CONFIG_HOME", root_ + "/config");
  const FolderItemPtr temporary = SpecialFolder::Temporary();
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->POSIXPath(), root_ + "/TemporaryItems");
  const FolderItemPtr data = SpecialFolder::ApplicationData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->POSIXPath(), root_ + "/config");
  EXPECT_TRUE(data->Exists()) << "a missing configuration folder is made";
  // The 0x0077 mask keeps only the group and other permission bits, which must all be clear.
  EXPECT_EQ(QFileInfo(QString::fromStdString(data->POSIXPath())).permissions() & 0x0077, 0)
      << "and closed to others";
}

TEST_F(FilesFolderItem, StateFolderFollowsXdgStateHomeElseHome) {
  const struct {
    std::optional<std::string> state, home;
    std::optional<std::string> folder;  // nullopt: nil
  } cases[] = {
      {"/x/state", "/home/me", "/x/state"},
      {std::nullopt, "/home/me", "/home/me/.local/state"},
      {"", "/home/me", "/home/me/.local/state"},
      {"relative/state", "/home/me", "/home/me/.local/state"},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  // Each case has its own ScopedEnv, so both variables are restored before the next case. An empty
  // or relative XDG_STATE_HOME falls back to HOME/.local/state, and with neither variable set the
  // result is nil.
  for (const auto& c : cases) {
    ScopedEnv env;
    env.set("XDG_STATE_HOME", c.state);
    env.set("HOME", c.home);
    const FolderItemPtr state = SpecialFolder::State();
    EXPECT_EQ(state ? std::optional<std::string>(state->POSIXPath()) : std::nullopt, c.folder)
        << c.state.value_or("(unset)");
  }
}

TEST_F(FilesFolderItem, InputStreamGivesBytesAsTheyAre) {
  // The cases are an empty file, an embedded NUL, CRLF endings, non-ASCII bytes, and text with no
  // final newline; ReadAll must return each one unchanged.
  const std::string contents[] = {
      "",
      std::string("a\0b\n", 4),
      "line one\r\nline two\r\n",
      "Latin-1 \xE9t\xE9\n\xFF\xFE broken \xC3",
      "no final line feed",
  };
  for (const std::string& content : contents) {
    // The same file is rewritten for every case, and the stream is closed before the next write.
    WriteFile(root_ + "/in", content);
    auto stream = TextInputStream::Open(std::make_shared<FolderItem>(root_ + "/in"));
    EXPECT_EQ(stream->ReadAll(), content);
    stream->Close();
  }
}

TEST_F(FilesFolderItem, InputStreamFailuresNameThePathAndReason) {
  // A nil item throws NilObjectException, not IOException.
  EXPECT_THROW(TextInputStream::Open(nullptr), NilObjectException);
  try {
    TextInputStream::Open(std::make_shared<FolderItem>(root_ + "/missing.tex"));
    FAIL() << "no exception";
  } catch (const IOException& e) {
    // A missing file already fails at opening. A directory fails only at reading, so its message
    // begins "Cannot read" instead.
    EXPECT_EQ(e.message(), "Cannot open " + root_ + "/missing.tex: No such file or directory");
  }
  try {
    TextInputStream::Open(std::make_shared<FolderItem>(root_));
    FAIL() << "no exception";
  } catch (const IOException& e) {
    EXPECT_EQ(e.message(), "Cannot read " + root_ + ": Is a directory");
  }
}

}  // namespace
