#include "platform/files/TextOutputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

#include "platform/files/FileError.h"
#include "platform/files/SpecialFolder.h"
#include "platform/files/WriteProbe.h"
#include "platform/runtime/IOException.h"
#include "platform/runtime/NilObjectException.h"

namespace platform {

namespace {

[[noreturn]] void Fail(const String& path, int error) { RaiseFileError("Cannot write", path, error); }

String FolderOf(const String& path) {
  const size_t slash = path.rfind('/');
  if (slash == String::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

String NameOf(const String& path) {
  const size_t slash = path.rfind('/');
  return slash == String::npos ? path : path.substr(slash + 1);
}

String Join(const String& folder, const String& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The path that symbolic links lead to, link by link, so that a dangling
// link gives the file it would create. Fails with ELOOP past the system's
// limit of links.
String ResolveLinks(const String& path, const String& shownPath) {
  String current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
    if (n < 0) Fail(shownPath, errno);
    const String link(target, static_cast<size_t>(n));
    current = !link.empty() && link.front() == '/' ? link : FolderOf(current) + "/" + link;
  }
  Fail(shownPath, ELOOP);
}

// Whether the effective user may write there, as open and rename will find.
bool Writable(const String& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// How the content is put in place.
struct Plan {
  String target;        // the file written: the path with its links followed
  bool inPlace;         // write the file itself
  bool existed;         // the target was there
  bool folderWritable;  // new names can be made beside the target
  struct stat before;   // its status then, when it existed
};

// Decides how `path` is written; IOException when it cannot be written at
// all: a folder, a file that cannot be written, a new file in a folder that
// is missing or closed.
Plan PlanFor(const String& path) {
  Plan plan{ResolveLinks(path, path), false, false, false, {}};
  const String folder = FolderOf(plan.target);
  plan.folderWritable = Writable(folder);
  const int folderError = errno;
  if (::stat(plan.target.c_str(), &plan.before) != 0) {
    if (errno != ENOENT) Fail(path, errno);
    if (!plan.folderWritable) Fail(path, folderError);
    return plan;
  }
  plan.existed = true;
  if (S_ISDIR(plan.before.st_mode)) Fail(path, EISDIR);
  if (!Writable(plan.target)) Fail(path, errno);
  plan.inPlace = !S_ISREG(plan.before.st_mode) || plan.before.st_nlink > 1 || !plan.folderWritable;
  return plan;
}

// The longest name that a file in `folder` may have, in bytes.
std::size_t NameLimit(const String& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{NAME_MAX};
}

// At most `room` bytes of `stem`: its start, or with `keepEnd` its end. The
// cut steps up to three bytes further so as not to split a UTF-8 character.
String Cut(const String& stem, std::size_t room, bool keepEnd) {
  if (stem.size() <= room) return stem;
  const auto inCharacter = [&stem](std::size_t i) { return (static_cast<unsigned char>(stem[i]) & 0xC0) == 0x80; };
  if (!keepEnd) {
    std::size_t end = room;
    for (int step = 0; step < 3 && end > 0 && inCharacter(end); ++step) --end;
    return stem.substr(0, end);
  }
  std::size_t begin = stem.size() - room;
  for (int step = 0; step < 3 && begin < stem.size() && inCharacter(begin); ++step) ++begin;
  return stem.substr(begin);
}

// Makes a new, empty file in `folder` under a name no other file has:
// `lead`, then `stem`, then "." <process id> "-" <count> and `ending`, the
// stem cut (see Cut) so that the name fits within the folder's limit
// whatever its length. Gives the descriptor and sets `made`; -1 and errno
// when no file can be made.
int CreateUnique(const String& folder, const String& lead, const String& stem, bool keepEnd, const char* ending,
                 mode_t mode, String& made) {
  static std::atomic<unsigned> counter{0};
  const std::size_t limit = NameLimit(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const String tail = "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ending;
    const std::size_t fixed = lead.size() + tail.size();
    made = Join(folder, lead + Cut(stem, fixed < limit ? limit - fixed : 0, keepEnd) + tail);
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Makes the names made or changed in a folder outlast a crash. A file
// system that cannot sync a folder is left to flush it in its own time.
void SyncFolder(const String& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)!::fsync(fd);
  ::close(fd);
}

// Makes a folder and every missing folder above it, closed to others; 0,
// or the error that stopped it.
int MakeFolders(const String& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const String parent = FolderOf(folder);
  if (parent != folder) {
    if (const int error = MakeFolders(parent)) return error;
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

// Writes `size` bytes at `offset`; 0, or the error that stopped it.
int WriteAt(int fd, const char* data, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Writes the new content from the file's start, piece by piece, the write
// probe called before each; 0, or the error that stopped it. What the probe
// throws goes through.
int WriteNew(int fd, const String& bytes, const String& path) {
  for (size_t done = 0; done < bytes.size();) {
    ProbeWrite(path, done);
    const size_t piece = std::min(kWritePiece, bytes.size() - done);
    if (const int error = WriteAt(fd, bytes.data() + done, piece, static_cast<off_t>(done))) return error;
    done += piece;
  }
  return 0;
}

// The whole content of the open file; 0, or the error that stopped it.
int ReadWhole(int fd, String& out) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    out.append(buffer, static_cast<size_t>(n));
  }
}

// Closes the descriptor and raises on failure, where delayed write errors
// (a full disk on a network file system) show.
void CloseChecked(int fd, const String& path) {
  if (::close(fd) != 0 && errno != EINTR) Fail(path, errno);
}

// The program's own folder within the user's state folder.
constexpr const char* kStateFolderName = "quorvane";

// Writes `content` to a new file in `folder` named after `stem` and ending
// in ".recovery", private to the user, and syncs it and its name; 0, or the
// error that stopped it (no file is then left). The copy is made under a
// name ending in ".recovery-part" and given its ".recovery" name only once
// it is whole and synced, so that a ".recovery" file always holds the whole
// old content; a cut-off run can leave only a ".recovery-part", made while
// the file itself was still untouched.
int WriteRecoveryCopy(const String& folder, const String& stem, bool keepEnd, const String& content,
                      String& copy) {
  static constexpr std::string_view kPart = "-part";
  for (int attempt = 0; attempt < 10; ++attempt) {
    String part;
    const int fd = CreateUnique(folder, "", stem, keepEnd, ".recovery-part", 0600, part);
    if (fd < 0) return errno;
    int error = WriteAt(fd, content.data(), content.size(), 0);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0) {
      ::unlink(part.c_str());
      return error;
    }
    copy = part.substr(0, part.size() - kPart.size());
    // link() never replaces a file that holds that name already (a copy
    // left by an earlier run); where the file system has no links, rename().
    if (::link(part.c_str(), copy.c_str()) == 0) {
      ::unlink(part.c_str());
    } else if (errno == EEXIST) {
      ::unlink(part.c_str());
      continue;
    } else if (::rename(part.c_str(), copy.c_str()) != 0) {
      error = errno;
      ::unlink(part.c_str());
      return error;
    }
    SyncFolder(folder);
    return 0;
  }
  return EEXIST;
}

// Keeps the old content of a file about to be written in place, so that a
// save cut off part-way (the process killed, the power lost) leaves a whole
// copy of it. The copy lies beside the file, named after it, when the
// file's folder can be written; otherwise, or when that fails (a full
// disk), in the program's folder within the user's state folder, named
// after the file's whole path with each "/" written "%" (its start cut when
// too long). Sets `copy`; 0, or the error of the first place tried.
int KeepRecoveryCopy(const Plan& plan, const String& old, String& copy) {
  int first = 0;
  if (plan.folderWritable) {
    first = WriteRecoveryCopy(FolderOf(plan.target), NameOf(plan.target), false, old, copy);
    if (first == 0) return 0;
  }
  const FolderItemPtr state = SpecialFolder::State();
  int error = ENOENT;
  if (state) {
    const String folder = state->Child(kStateFolderName)->POSIXPath();
    String stem = plan.target;
    for (char& c : stem)
      if (c == '/') c = '%';
    error = MakeFolders(folder);
    if (error == 0) error = WriteRecoveryCopy(folder, stem, true, old, copy);
  }
  return error == 0 ? 0 : first != 0 ? first : error;
}

// Puts the old content back after a failed write; true when the file holds
// it again, synced.
bool PutBack(int fd, const String& old) {
  return WriteAt(fd, old.data(), old.size(), 0) == 0 && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
         ::fsync(fd) == 0;
}

// Writes the file itself, keeping its inode and so its other names.
//
// The old content is read and kept in a recovery copy (see
// KeepRecoveryCopy) before the first byte changes, and the copy is removed
// once the new content is synced; a save refused before then changes
// nothing. The space for the new content is reserved next, so a full disk
// refuses the save with the file untouched; the old bytes are then
// overwritten and the file is shortened only at the end. A write that still
// fails (an I/O error, say) puts the old content back before the failure is
// raised; where even that fails, the failure names the recovery copy, which
// is kept. A file that cannot be read gets no copy and cannot be put back.
// A file that is not a regular file (a device, a pipe) is simply written.
void WriteInPlace(const Plan& plan, const String& bytes, const String& path) {
  if (!S_ISREG(plan.before.st_mode)) {
    const int fd = ::open(plan.target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail(path, errno);
    int error;
    try {
      error = WriteNew(fd, bytes, path);
    } catch (...) {
      ::close(fd);
      throw;
    }
    if (error != 0) {
      ::close(fd);
      Fail(path, error);
    }
    CloseChecked(fd, path);
    return;
  }
  int fd = ::open(plan.target.c_str(), O_RDWR | O_CLOEXEC);
  const bool readable = fd >= 0;
  if (!readable && errno == EACCES) fd = ::open(plan.target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) Fail(path, errno);
  String old;
  struct stat st;
  int error = readable ? ReadWhole(fd, old) : 0;
  if (error == 0 && ::fstat(fd, &st) != 0) error = errno;
  String copy;
  if (error == 0 && readable) error = KeepRecoveryCopy(plan, old, copy);
  const auto dropCopy = [&copy] {
    if (!copy.empty()) ::unlink(copy.c_str());
  };
  const off_t oldSize = error == 0 ? st.st_size : 0;
  const auto newSize = static_cast<off_t>(bytes.size());
  if (error == 0 && newSize > oldSize) {
    error = ::posix_fallocate(fd, 0, newSize);
    // A file system that cannot reserve space is written without a
    // reservation; the old content is still put back on failure.
    if (error == EOPNOTSUPP || error == EINVAL) error = 0;
    if (error != 0 && ::fstat(fd, &st) == 0 && st.st_size != oldSize) (void)!::ftruncate(fd, oldSize);
  }
  if (error != 0) {
    ::close(fd);
    dropCopy();
    Fail(path, error);
  }
  // After a failed write: the old content back, and the copy removed once
  // the file holds it again. Gives the copy's path when it is still needed.
  const auto undo = [&]() -> String {
    const bool back = readable && PutBack(fd, old);
    ::close(fd);
    if (!back) return copy;
    dropCopy();
    return String();
  };
  try {
    error = WriteNew(fd, bytes, path);
  } catch (...) {
    undo();
    throw;
  }
  if (error == 0 && newSize < oldSize && ::ftruncate(fd, newSize) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) {
    const String kept = undo();
    if (!kept.empty())
      throw IOException("Cannot write " + path + ": " + SystemReason(error) + "; its old content is kept in " + kept);
    Fail(path, error);
  }
  dropCopy();
  CloseChecked(fd, path);
}

// Writes a temporary file beside the target and renames it over the
// target, then syncs the folder so that the new name outlasts a crash. The
// temporary file is removed on every failure.
void ReplaceAtomically(const Plan& plan, const String& bytes, const String& path) {
  const String folder = FolderOf(plan.target);
  String temp;
  const int fd = CreateUnique(folder, ".", NameOf(plan.target), false, ".tmp", 0666, temp);
  if (fd < 0) Fail(path, errno);
  try {
    if (plan.existed) {
      // Owner and group are kept where the system allows it.
      if (::fchown(fd, plan.before.st_uid, plan.before.st_gid) != 0) {
        (void)!::fchown(fd, static_cast<uid_t>(-1), plan.before.st_gid);
      }
      if (::fchmod(fd, plan.before.st_mode & 07777) != 0) Fail(path, errno);
    }
    if (const int error = WriteNew(fd, bytes, path)) Fail(path, error);
    if (::fsync(fd) != 0) Fail(path, errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  try {
    CloseChecked(fd, path);
    if (::rename(temp.c_str(), plan.target.c_str()) != 0) Fail(path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  SyncFolder(folder);
}

}  // namespace

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItemPtr& item) {
  if (!item) throw NilObjectException("TextOutputStream.Create was given a nil item");
  PlanFor(item->POSIXPath());
  return std::unique_ptr<TextOutputStream>(new TextOutputStream(item->POSIXPath()));
}

TextOutputStream::TextOutputStream(String path) : path_(std::move(path)) {}

TextOutputStream::~TextOutputStream() = default;

void TextOutputStream::Write(const String& bytes) {
  if (closed_) throw IOException("Cannot write " + path_ + ": the stream is closed");
  if (shared_) {
    content_ = *shared_;
    shared_.reset();
  }
  content_ += bytes;
}

void TextOutputStream::Write(std::shared_ptr<const String> bytes) {
  if (closed_ || shared_ || !content_.empty()) return Write(*bytes);
  shared_ = std::move(bytes);
}

void TextOutputStream::Close() {
  if (closed_) return;
  const Plan plan = PlanFor(path_);
  const String& bytes = shared_ ? *shared_ : content_;
  if (plan.inPlace) {
    WriteInPlace(plan, bytes, path_);
  } else {
    ReplaceAtomically(plan, bytes, path_);
  }
  closed_ = true;
  content_.clear();
  shared_.reset();
}

}  // namespace platform
