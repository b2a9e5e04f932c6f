// Replacing a file's content: atomic where it can be, in place where a
// rename would change what the file is, and never half-written on failure.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <set>

#include "AsNobody.h"
#include "FilesTestSupport.h"
#include "platform/runtime/IOException.h"
#include "platform/runtime/NilObjectException.h"
#include "platform/files/TextOutputStream.h"

using namespace platform;
using files_test::ReadFile;
using files_test::WriteFile;

namespace {


// A file system of its own, 64 KiB of tmpfs, mounted while it lives; empty
// skipReason() when it is there.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& folder) : folder_(folder) {
    if (mkdir(folder.c_str(), 0755) != 0) {
      reason_ = "cannot make " + folder + ": " + std::strerror(errno);
    } else if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      reason_ = std::string("a small tmpfs cannot be mounted here: ") + std::strerror(errno);
    } else {
      mounted_ = true;
    }
  }
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  const std::string& skipReason() const { return reason_; }
  // Takes every block left, in the file "filler".
  void fill() const {
    const int fd = open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, "f", 1) > 0) {
    }
    close(fd);
  }

 private:
  std::string folder_;
  std::string reason_;
  bool mounted_ = false;
};

class StreamReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path().toStdString();
  }

  static std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
      while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.insert(name);
      }
      closedir(d);
    }
    return names;
  }

  static void Save(const std::string& path, const std::string& content) {
    auto stream = TextOutputStream::Create(std::make_shared<FolderItem>(path));
    stream->Write(content);
    stream->Close();
  }

  static std::string FailureOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const IOException& e) {
      return e.message();
    }
    return "no IOException";
  }

  static ino_t InodeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  QTemporaryDir dir_;
  std::string root_;
};

TEST_F(StreamReplace, NewFileGetsTheBytesAndTheUsualPermissions) {
  const std::string path = root_ + "/new.tex";
  auto stream = TextOutputStream::Create(std::make_shared<FolderItem>(path));
  EXPECT_FALSE(FolderItem(path).Exists()) << "nothing is written before Close";
  stream->Write("caf\xC3\xA9 ");
  stream->Write(std::string("\xFF\0end", 5));
  stream->Close();
  EXPECT_EQ(ReadFile(path), std::string("caf\xC3\xA9 \xFF\0end", 11));
  const mode_t mask = umask(022);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
  EXPECT_EQ(Names(root_), std::set<std::string>{"new.tex"});
  EXPECT_THROW(TextOutputStream::Create(nullptr), NilObjectException);
}

TEST_F(StreamReplace, SharedBytesAreWrittenInOrderWithOthers) {
  const auto shared = std::make_shared<const std::string>("shared\n");
  const struct {
    std::vector<std::string> writes;  // "*" stands for the shared bytes
    std::string expected;
  } cases[] = {{{"*"}, "shared\n"}, {{"*", "more"}, "shared\nmore"}, {{"a", "*", "*"}, "ashared\nshared\n"}};
  for (const auto& c : cases) {
    const std::string path = root_ + "/shared.tex";
    auto stream = TextOutputStream::Create(std::make_shared<FolderItem>(path));
    for (const auto& w : c.writes) w == "*" ? stream->Write(shared) : stream->Write(w);
    stream->Close();
    EXPECT_EQ(ReadFile(path), c.expected);
  }
  EXPECT_EQ(*shared, "shared\n");
}

TEST_F(StreamReplace, KeepsPermissionsLinksAndHardLinks) {
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> setup;  // leaves main.tex holding "old"
    std::function<void(const std::string& dir, ino_t before)> check;
  };
  const Case cases[] = {
      {"permissions kept, file replaced",
       [](const std::string& d) {
         WriteFile(d + "/main.tex", "old");
         chmod((d + "/main.tex").c_str(), 0640);
       },
       [](const std::string& d, ino_t before) {
         struct stat st;
         ASSERT_EQ(stat((d + "/main.tex").c_str(), &st), 0);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
         EXPECT_NE(st.st_ino, before) << "replaced by rename";
       }},
      {"symbolic link stays a link, its target is written",
       [](const std::string& d) {
         mkdir((d + "/real").c_str(), 0700);
         WriteFile(d + "/real/target.tex", "old");
         symlink("real/target.tex", (d + "/main.tex").c_str());
       },
       [](const std::string& d, ino_t) {
         struct stat st;
         ASSERT_EQ(lstat((d + "/main.tex").c_str(), &st), 0);
         EXPECT_TRUE(S_ISLNK(st.st_mode));
         EXPECT_EQ(ReadFile(d + "/real/target.tex"), "new content\n");
         EXPECT_EQ(Names(d + "/real"), std::set<std::string>{"target.tex"});
       }},
      {"hard link kept: written in place",
       [](const std::string& d) {
         WriteFile(d + "/main.tex", "old");
         link((d + "/main.tex").c_str(), (d + "/other.tex").c_str());
       },
       [](const std::string& d, ino_t before) {
         EXPECT_EQ(InodeOf(d + "/main.tex"), before);
         EXPECT_EQ(InodeOf(d + "/other.tex"), before);
         EXPECT_EQ(ReadFile(d + "/other.tex"), "new content\n");
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string d = root_ + "/case" + std::to_string(n++);
    ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
    c.setup(d);
    const std::set<std::string> names = Names(d);
    const ino_t before = InodeOf(d + "/main.tex");
    Save(d + "/main.tex", "new content\n");
    EXPECT_EQ(ReadFile(d + "/main.tex"), "new content\n");
    EXPECT_EQ(Names(d), names) << "no temporary file is left";
    c.check(d, before);
  }
}

TEST_F(StreamReplace, AbandonedStreamKeepsTheOldContent) {
  const std::string path = root_ + "/main.tex";
  WriteFile(path, "old");
  {
    auto stream = TextOutputStream::Create(std::make_shared<FolderItem>(path));
    stream->Write("new");
  }
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(Names(root_), std::set<std::string>{"main.tex"});
}

TEST_F(StreamReplace, FailedWriteKeepsTheOldContentAndNoTemporaryFile) {
  const std::string path = root_ + "/main.tex";
  WriteFile(path, "old content");
  auto stream = TextOutputStream::Create(std::make_shared<FolderItem>(path));
  stream->Write(std::string(100000, 'x'));
  // A file size limit makes the write fail part-way, as a full disk would.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string failure = FailureOf([&] { stream->Close(); });
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(failure, "Cannot write " + path + ": File too large");
  EXPECT_EQ(ReadFile(path), "old content");
  EXPECT_EQ(Names(root_), std::set<std::string>{"main.tex"});
}

TEST_F(StreamReplace, FailuresNameThePathAndTheReason) {
  ASSERT_EQ(mkdir((root_ + "/sub").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root_ + "/vanishing").c_str(), 0700), 0);
  auto orphan = TextOutputStream::Create(std::make_shared<FolderItem>(root_ + "/vanishing/x.tex"));
  orphan->Write("text");
  ASSERT_EQ(rmdir((root_ + "/vanishing").c_str()), 0);
  const struct {
    std::string path;
    std::function<void()> action;
    const char* reason;
  } cases[] = {
      {root_ + "/missing/x.tex", [&] { Save(root_ + "/missing/x.tex", "x"); }, "No such file or directory"},
      {root_ + "/sub", [&] { Save(root_ + "/sub", "x"); }, "Is a directory"},
      {root_ + "/vanishing/x.tex", [&] { orphan->Close(); }, "No such file or directory"},
      {"/dev/full", [] { Save("/dev/full", "x"); }, "No space left on device"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureOf(c.action), "Cannot write " + c.path + ": " + c.reason);
  }
  EXPECT_EQ(Names(root_), std::set<std::string>{"sub"});
}

TEST_F(StreamReplace, PermissionsDecideBetweenRefusalAndWritingInPlace) {
  struct Case {
    const char* name;
    mode_t fileMode;    // 0: no file there
    mode_t folderMode;
    bool saved;         // else IOException "Permission denied" and the old content
  };
  const Case cases[] = {
      {"read-only file in a writable folder", 0444, 0755, false},
      {"writable file in a read-only folder: in place", 0644, 0555, true},
      {"read-only file in a read-only folder", 0444, 0555, false},
      {"new file in a read-only folder", 0, 0555, false},
  };
  as_nobody::AsNobody user(root_);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string d = root_ + "/case" + std::to_string(n++);
    const std::string path = d + "/main.tex";
    ASSERT_EQ(mkdir(d.c_str(), 0755), 0);
    if (c.fileMode != 0) {
      WriteFile(path, "old");
      chmod(path.c_str(), c.fileMode);
    }
    chmod(d.c_str(), c.folderMode);
    const std::set<std::string> names = Names(d);
    const ino_t before = InodeOf(path);
    if (c.saved) {
      Save(path, "new");
      EXPECT_EQ(ReadFile(path), "new");
      EXPECT_EQ(InodeOf(path), before);
    } else {
      EXPECT_EQ(FailureOf([&] { Save(path, "new"); }), "Cannot write " + path + ": Permission denied");
      EXPECT_EQ(ReadFile(path), c.fileMode != 0 ? "old" : "");
    }
    EXPECT_EQ(Names(d), names);
    chmod(d.c_str(), 0755);
  }
}

// A full disk on every write path: the save is refused with the system's
// reason, and every name of the file still holds the old bytes.
TEST_F(StreamReplace, FullDiskKeepsTheOldContentOnEveryWritePath) {
  struct Case {
    const char* name;
    bool hardLink;       // a second name: written in place
    bool closedFolder;   // a folder that cannot be written: in place, as nobody
    std::size_t newSize;
    bool saved;
  };
  const Case cases[] = {
      {"atomic: a file with one name", false, false, 20000, false},
      {"in place: a hard-linked file", true, false, 20000, false},
      {"in place: a writable file in a closed folder", false, true, 20000, false},
      {"in place: a shorter text still fits", true, false, 5000, true},
  };
  const std::string old(10000, 'o');
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string disk = root_ + "/disk" + std::to_string(n++);
    SmallDisk small(disk);
    if (!small.skipReason().empty()) {
      GTEST_SKIP() << small.skipReason();
    }
    const std::string folder = disk + "/doc";
    const std::string path = folder + "/main.tex";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    WriteFile(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    if (c.hardLink) {
      ASSERT_EQ(link(path.c_str(), (folder + "/other.tex").c_str()), 0);
    }
    small.fill();
    const std::set<std::string> names = Names(folder);
    const ino_t before = InodeOf(path);
    const std::string content(c.newSize, 'n');
    std::string failure;
    if (c.closedFolder) {
      ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
      {
        as_nobody::AsNobody user(root_);
        failure = FailureOf([&] { Save(path, content); });
      }
      chmod(folder.c_str(), 0755);
    } else {
      failure = FailureOf([&] { Save(path, content); });
    }
    EXPECT_EQ(failure, c.saved ? "no IOException" : "Cannot write " + path + ": No space left on device");
    EXPECT_EQ(ReadFile(path), c.saved ? content : old);
    if (c.hardLink) {
      EXPECT_EQ(ReadFile(folder + "/other.tex"), c.saved ? content : old);
    }
    EXPECT_EQ(Names(folder), names);
    EXPECT_EQ(InodeOf(path), before);
  }
}

}  // namespace
