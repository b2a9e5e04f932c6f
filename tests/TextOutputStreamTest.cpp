// Replacing a file's content: atomic where it can be, in place where a
// rename would change what the file is, and never half-written on failure.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include "AsNobody.h"
#include "FilesTestSupport.h"
#include "platform/runtime/IOException.h"
#include "platform/runtime/NilObjectException.h"
#include "platform/files/TextOutputStream.h"
#include "platform/files/WriteProbe.h"

using namespace platform;
using files_test::ReadFile;
using files_test::WriteFile;

namespace {


// A file system of its own, 64 KiB of tmpfs, mounted while it lives; empty
// skipReason() when it is there.
class SmallDisk {
 public:
  // Makes the folder and then mounts a 64 KiB tmpfs on it; either failure is kept as the skip
  // reason with the system's error text, and mounted_ stays false so the destructor leaves the
  // folder alone. Mounting fails without the privilege to mount, which is the usual reason to
  // skip.
  explicit SmallDisk(const std::string& folder) : folder_(folder) {
    if (mkdir(folder.c_str(), 0755) != 0) {
      reason_ = "cannot make " + folder + ": " + std::strerror(errno);
    } else if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      reason_ = std::string("a small tmpfs cannot be mounted here: ") + std::strerror(errno);
    } else {
      mounted_ = true;
    }
  }
  // MNT_DETACH unmounts even while something inside is still open; the empty folder stays behind
  // under the temporary directory.
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  // Copying is deleted because two copies would each unmount the same folder.
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  const std::string& skipReason() const { return reason_; }
  // Takes every block left, in the file "filler".
  void fill() const {
    // Whole 4096-byte blocks are written until a write fails; single bytes then take what a
    // block-sized write could not. After this, any write on the disk that needs a new block fails
    // with "No space left on device".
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

// The names in a folder; none when it cannot be read.
std::set<std::string> Names(const std::string& folder) {
  // The entries "." and ".." are dropped, and the set is sorted, so two listings compare equal
  // whatever order readdir gives.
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

class StreamReplace : public ::testing::Test {
 protected:
  // XDG_STATE_HOME is pointed into the temporary directory, so the state folder where some
  // recovery copies lie is state_, under root_, and is only made when first used.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path().toStdString();
    state_ = root_ + "/state";
    env_.set("XDG_STATE_HOME", state_);
  }

  // Runs the whole write cycle on one path. Any IOException from Create, Write or Close reaches
  // the caller, which is how FailureOf sees it.
  static void Save(const std::string& path, const std::string& content) {
    auto stream = TextOutputStream::Create(std::make_shared<FolderItem>(path));
    stream->Write(content);
    stream->Close();
  }

  // Gives the IOException's message, or the marker "no IOException" on success; other exceptions,
  // such as the std::runtime_error thrown by a write probe, pass through.
  static std::string FailureOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const IOException& e) {
      return e.message();
    }
    return "no IOException";
  }

  // 0 when stat fails, as for a path with no file yet. Equal inodes before and after a save mean
  // it was written in place; a new inode means it was replaced by a rename.
  static ino_t InodeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  QTemporaryDir dir_;
  std::string root_;
  std::string state_;  // the user's state folder, made when first used
  files_test::ScopedEnv env_;
};

TEST_F(StreamReplace, NewFileGetsTheBytesAndTheUsualPermissions) {
  const std::string path = root_ + "/new.tex";
  auto stream = TextOutputStream::Create(std::make_shared<FolderItem>(path));
  EXPECT_FALSE(FolderItem(path).Exists()) << "nothing is written before Close";
  stream->Write("caf\xC3\xA9 ");
  // Built with an explicit length 5 so the NUL byte is kept; the two writes give 6 + 5 = 11 bytes.
  stream->Write(std::string("\xFF\0end", 5));
  stream->Close();
  EXPECT_EQ(ReadFile(path), std::string("caf\xC3\xA9 \xFF\0end", 11));
  // umask can only be read by setting it, so it is set and at once put back. With a mask of 022
  // the expected mode is 0666 & ~022 = 0644.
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
    // The conditional picks the overload: the shared_ptr for "*", the plain string otherwise. For
    // {"a", "*", "*"} the file holds "a" then the shared bytes twice.
    for (const auto& w : c.writes) w == "*" ? stream->Write(shared) : stream->Write(w);
    stream->Close();
    EXPECT_EQ(ReadFile(path), c.expected);
  }
  // Writing the shared bytes leaves the caller's string as it was.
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
         // The mode 0640 must come through even though the file gets a new inode.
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
         // The link target is relative, so it resolves against the case folder.
         symlink("real/target.tex", (d + "/main.tex").c_str());
       },
       [](const std::string& d, ino_t) {
         struct stat st;
         ASSERT_EQ(lstat((d + "/main.tex").c_str(), &st), 0);
         EXPECT_TRUE(S_ISLNK(st.st_mode));
         EXPECT_EQ(ReadFile(d + "/real/target.tex"), "new content\n");
         // No temporary file is left in the link target's folder either.
         EXPECT_EQ(Names(d + "/real"), std::set<std::string>{"target.tex"});
       }},
      {"hard link kept: written in place",
       [](const std::string& d) {
         WriteFile(d + "/main.tex", "old");
         // With a second name the link count is 2; a rename would split the names, so the file is
         // written in place and both names keep one inode.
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
    // Each case gets its own folder case0, case1, … so leftovers of one cannot affect the next.
    const std::string d = root_ + "/case" + std::to_string(n++);
    ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
    c.setup(d);
    // Taken after setup, so any name the save adds, such as a temporary file, shows as a
    // difference.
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
    // The stream goes out of scope without Close, so nothing is written.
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
  // The 100000 bytes are handed over before the limit is lowered; the limit only meets them at
  // Close, where they reach the file.
  stream->Write(std::string(100000, 'x'));
  // A file size limit makes the write fail part-way, as a full disk would.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which would kill the process; ignored, the write fails
  // with EFBIG, "File too large", instead.
  const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string failure = FailureOf([&] { stream->Close(); });
  // The limit and the handler are put back before any check, so later writes in this process are
  // not capped.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(failure, "Cannot write " + path + ": File too large");
  EXPECT_EQ(ReadFile(path), "old content");
  EXPECT_EQ(Names(root_), std::set<std::string>{"main.tex"});
}

TEST_F(StreamReplace, FailuresNameThePathAndTheReason) {
  ASSERT_EQ(mkdir((root_ + "/sub").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root_ + "/vanishing").c_str(), 0700), 0);
  // Create and Write succeed while the folder exists; the folder is removed before Close, so the
  // failure can only come from Close.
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
  // Only "sub" remains: no failed case left a temporary file, and the missing folder was not made.
  EXPECT_EQ(Names(root_), std::set<std::string>{"sub"});
}

TEST_F(StreamReplace, PermissionsDecideBetweenRefusalAndWritingInPlace) {
  struct Case {
    const char* name;
    // A mode of 0 skips writing the file, for the new-file case.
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
    // The file is written before the folder is closed, since a closed folder would refuse the new
    // name.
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
      // Written in place: the inode is unchanged, because the closed folder allows no new name to
      // rename.
      EXPECT_EQ(InodeOf(path), before);
    } else {
      EXPECT_EQ(FailureOf([&] { Save(path, "new"); }), "Cannot write " + path + ": Permission denied");
      EXPECT_EQ(ReadFile(path), c.fileMode != 0 ? "old" : "");
    }
    EXPECT_EQ(Names(d), names);
    // The folder is opened again so the temporary directory can be removed at the end.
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
  // 10000 bytes are written before the disk is filled, so they already hold their blocks; 20000
  // bytes need blocks that no longer exist, 5000 fit into the old ones.
  const std::string old(10000, 'o');
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string disk = root_ + "/disk" + std::to_string(n++);
    SmallDisk small(disk);
    if (!small.skipReason().empty()) {
      // GTEST_SKIP returns from the test body, so the cases after a failed mount are skipped too.
      GTEST_SKIP() << small.skipReason();
    }
    const std::string folder = disk + "/doc";
    const std::string path = folder + "/main.tex";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    WriteFile(path, old);
    // Mode 0666 lets the unprivileged writer of the closed-folder case open the file.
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
      // The folder is closed only around the save and opened again at once, so the disk can be
      // unmounted and removed afterwards.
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
    // The inode is unchanged in every case: a refused atomic save leaves the original in place,
    // and an in-place save keeps its inode.
    EXPECT_EQ(InodeOf(path), before);
  }
}

// The ways a file is written, and where a recovery copy of a file written in
// place lies.
struct WritePath {
  const char* name;
  // kAtomic replaces by rename; kHardLink and kClosedFolder are written in place, the first for a
  // second name, the second for a folder the writer cannot add names to.
  enum How { kAtomic, kHardLink, kClosedFolder } how;
  std::string fileName;
};

// A file "old" of `old` bytes in a folder of its own, set up for `path`;
// with kHardLink a second name "other", with kClosedFolder a folder closed to
// the (then unprivileged) writer. Gives the folder.
class PathCase {
 public:
  // A file of mode 0666 is written first and the folder closed last, so the closed folder already
  // holds it. EXPECT rather than ASSERT lets every step run and report.
  PathCase(const std::string& root, const WritePath& path, const std::string& old, int n)
      : folder_(root + "/case" + std::to_string(n)), how_(path.how) {
    file_ = folder_ + "/" + path.fileName;
    EXPECT_EQ(mkdir(folder_.c_str(), 0755), 0);
    WriteFile(file_, old);
    EXPECT_EQ(chmod(file_.c_str(), 0666), 0);
    if (how_ == WritePath::kHardLink) {
      EXPECT_EQ(link(file_.c_str(), (folder_ + "/other").c_str()), 0);
    }
    if (how_ == WritePath::kClosedFolder) {
      nobody_.emplace(root);
      EXPECT_EQ(chmod(folder_.c_str(), 0555), 0);
    }
  }
  // The folder is opened again so the next case and the temporary directory's removal can proceed.
  ~PathCase() { chmod(folder_.c_str(), 0755); }
  const std::string& folder() const { return folder_; }
  const std::string& file() const { return file_; }

 private:
  std::string folder_, file_;
  WritePath::How how_;
  std::optional<as_nobody::AsNobody> nobody_;
};

std::string Lines(const char* word, std::size_t size) {
  std::string text;
  for (int n = 0; text.size() < size; ++n) text += std::string(word) + " line " + std::to_string(n) + "\n";
  return text;
}

// Saves in a child process that the write probe kills just before the
// piece at `killAt` would be written; gives the child's status.
int SaveKilledAt(const std::string& path, const std::string& content, std::uint64_t killAt) {
  const pid_t child = fork();
  // Only the child installs the probe, so the parent's saves run normally. SIGKILL cannot be
  // caught, so no cleanup runs, as in a crash.
  if (child == 0) {
    SetWriteProbe([killAt](const String&, std::uint64_t offset) {
      if (offset == killAt) raise(SIGKILL);
    });
    try {
      auto stream = TextOutputStream::Create(std::make_shared<FolderItem>(path));
      stream->Write(content);
      stream->Close();
    } catch (...) {
      // _exit skips the child's copy of the test framework's teardown; exit code 2 means an
      // exception, 3 a save that went to the end, so neither passes for the expected kill.
      _exit(2);
    }
    _exit(3);
  }
  int status = 0;
  // The raw status is returned for WIFSIGNALED and WTERMSIG to decode.
  waitpid(child, &status, 0);
  return status;
}

// 246 + 4 = 250 bytes; kLongestName is 2 + 249 + 4 = 255 bytes, the longest name most Linux file
// systems take, starting with a two-byte character.
const std::string kLongName = std::string(246, 'l') + ".tex";                   // 250 bytes
const std::string kLongestName = "\xC3\xA9" + std::string(249, 'l') + ".tex";  // 255 bytes

const WritePath kInPlacePaths[] = {
    {"hard link: the copy lies beside the file", WritePath::kHardLink, "main.tex"},
    {"closed folder: the copy lies in the state folder", WritePath::kClosedFolder, "main.tex"},
    {"the longest name, hard link", WritePath::kHardLink, kLongestName},
    {"the longest name, closed folder", WritePath::kClosedFolder, kLongestName},
};

// Where the recovery copy of a file written in place lies, by its name.
std::set<std::string> RecoveryCopies(const std::string& folder) {
  std::set<std::string> found;
  // Longer than 9 so at least one byte precedes ".recovery"; the full path is kept so it can be
  // read and removed.
  for (const std::string& name : Names(folder))
    if (name.size() > 9 && name.compare(name.size() - 9, 9, ".recovery") == 0) found.insert(folder + "/" + name);
  return found;
}

TEST_F(StreamReplace, SaveCutOffInPlaceLeavesTheOldContentInARecoveryCopy) {
  // The old text is longer than one piece and the new one three pieces, so a kill at offset
  // kWritePiece leaves new bytes followed by old ones.
  const std::string old = Lines("old", 2 * kWritePiece + 5000);
  const std::string content = Lines("new", 3 * kWritePiece);
  int n = 0;
  for (const WritePath& p : kInPlacePaths) {
    SCOPED_TRACE(p.name);
    const bool beside = p.how == WritePath::kHardLink;
    // For a hard link the copy lies in the case folder, which is case<n> since n is not yet
    // incremented; for a closed folder it lies in the state folder under "quorvane".
    const std::string copies = beside ? root_ + "/case" + std::to_string(n) : state_ + "/quorvane";
    PathCase c(root_, p, old, n++);
    const std::set<std::string> names = Names(c.folder());
    // The probe kills the child just before the second piece, after exactly kWritePiece new bytes
    // have gone out.
    const int status = SaveKilledAt(c.file(), content, kWritePiece);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // Cut off part-way: the first piece new, the old bytes after it.
    const std::string cut = ReadFile(c.file());
    EXPECT_TRUE(cut.compare(0, kWritePiece, content, 0, kWritePiece) == 0 &&
                cut.compare(kWritePiece, old.size() - kWritePiece, old, kWritePiece) == 0);
    const std::set<std::string> kept = RecoveryCopies(copies);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ReadFile(*kept.begin()) == old) << "the copy holds the old bytes exactly";
    struct stat st;
    ASSERT_EQ(stat(kept.begin()->c_str(), &st), 0);
    // No bits for group or others: the copy is open only to its owner.
    EXPECT_EQ(st.st_mode & 077, 0u) << "closed to others";
    if (!beside) {
      // Named after the file's whole path, its start cut when too long.
      std::string encoded = c.file();
      for (char& ch : encoded)
        if (ch == '/') ch = '%';
      const std::string name = kept.begin()->substr(copies.size() + 1);
      // The stem is everything before the last dot that precedes ".recovery". It must end the path
      // with each '/' made '%', and be within 40 bytes of that path's length, capped at 255: a
      // 300-byte encoded path needs a stem of at least 215 bytes.
      const std::string stem = name.substr(0, name.rfind('.', name.size() - 10));
      const bool endOfPath =
          encoded.size() >= stem.size() && encoded.compare(encoded.size() - stem.size(), stem.size(), stem) == 0;
      EXPECT_TRUE(endOfPath && stem.size() + 40 >= std::min<std::size_t>(encoded.size(), 255)) << name;
      EXPECT_EQ(Names(c.folder()), names);
    }
    // The copy is removed so the complete save below starts with none.
    ASSERT_EQ(unlink(kept.begin()->c_str()), 0);

    // Saved to the end, nothing is left behind.
    WriteFile(c.file(), old);
    Save(c.file(), content);
    EXPECT_TRUE(ReadFile(c.file()) == content);
    EXPECT_EQ(Names(c.folder()), names);
    EXPECT_EQ(RecoveryCopies(copies), std::set<std::string>{});
  }
}

TEST_F(StreamReplace, InPlaceWriteThatFailsPartWayPutsTheOldContentBackAndDropsTheCopy) {
  const std::string old = Lines("old", 2 * kWritePiece);
  const std::string content = Lines("new", 3 * kWritePiece);
  PathCase c(root_, kInPlacePaths[0], old, 0);
  std::string copyHeld;
  std::string failure;
  {
    // At the second piece the probe reads the recovery copy and throws; the probe ends with the
    // block, before any check runs.
    files_test::ScopedWriteProbe probe([&](const String&, std::uint64_t offset) {
      if (offset != kWritePiece) return;
      const std::set<std::string> kept = RecoveryCopies(c.folder());
      if (kept.size() == 1) copyHeld = ReadFile(*kept.begin());
      throw std::runtime_error("the disk went away");
    });
    try {
      // A std::runtime_error is not an IOException, so it passes through Save and is caught here.
      Save(c.file(), content);
    } catch (const std::runtime_error& e) {
      failure = e.what();
    }
  }
  EXPECT_EQ(failure, "the disk went away");
  EXPECT_TRUE(copyHeld == old) << "the copy was there, whole, while the file was written";
  EXPECT_TRUE(ReadFile(c.file()) == old);
  // The second name shares the inode, so the old bytes put back show under both names.
  EXPECT_TRUE(ReadFile(c.folder() + "/other") == old);
  // Only the two names remain: the recovery copy was removed after the old content was restored.
  EXPECT_EQ(Names(c.folder()), (std::set<std::string>{"main.tex", "other"}));
}

TEST_F(StreamReplace, LongNamesAreSavedOnEveryPath) {
  const WritePath paths[] = {
      {"250 bytes, atomic", WritePath::kAtomic, kLongName},
      {"255 bytes, atomic", WritePath::kAtomic, kLongestName},
      {"250 bytes, hard link", WritePath::kHardLink, kLongName},
      {"250 bytes, closed folder", WritePath::kClosedFolder, kLongName},
  };
  int n = 0;
  for (const WritePath& p : paths) {
    SCOPED_TRACE(p.name);
    PathCase c(root_, p, "old\n", n++);
    const std::set<std::string> names = Names(c.folder());
    // "no IOException" means the save succeeded even with names of 250 and 255 bytes.
    EXPECT_EQ(FailureOf([&] { Save(c.file(), "new\n"); }), "no IOException");
    EXPECT_EQ(ReadFile(c.file()), "new\n");
    EXPECT_EQ(Names(c.folder()), names);
  }
}

}  // namespace
