#include "platform/files/TextOutputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/runtime/IOException.h"
#include "platform/runtime/NilObjectException.h"

namespace platform {

namespace {

[[noreturn]] void Fail(const String& path, int error) {
  throw IOException("Cannot write " + path + ": " + std::strerror(error));
}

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
  String target;      // the file written: the path with its links followed
  bool inPlace;       // write the file itself
  bool existed;       // the target was there
  struct stat before; // its status then, when it existed
};

// Decides how `path` is written; IOException when it cannot be written at
// all: a folder, a file that cannot be written, a new file in a folder that
// is missing or closed.
Plan PlanFor(const String& path) {
  Plan plan{ResolveLinks(path, path), false, false, {}};
  const String folder = FolderOf(plan.target);
  if (::stat(plan.target.c_str(), &plan.before) != 0) {
    if (errno != ENOENT) Fail(path, errno);
    if (!Writable(folder)) Fail(path, errno);
    return plan;
  }
  plan.existed = true;
  if (S_ISDIR(plan.before.st_mode)) Fail(path, EISDIR);
  if (!Writable(plan.target)) Fail(path, errno);
  plan.inPlace = !S_ISREG(plan.before.st_mode) || plan.before.st_nlink > 1 || !Writable(folder);
  return plan;
}

// Writes all the bytes at `offset`; 0, or the error that stopped it.
int WriteAt(int fd, const String& bytes, off_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

void WriteAll(int fd, const String& bytes, const String& path) {
  if (const int error = WriteAt(fd, bytes, 0)) Fail(path, error);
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

// Writes the file itself, keeping its inode and so its other names. The
// space for the new content is reserved before the first byte is
// overwritten, so a full disk refuses the save with the file untouched; the
// old bytes are then overwritten and the file is shortened only at the end.
// A write that still fails (an I/O error, say) puts the old content back,
// as far as the system lets it, before the failure is raised. A file that
// cannot be read cannot be put back. A file that is not a regular file (a
// device, a pipe) is simply written.
void WriteInPlace(const Plan& plan, const String& bytes, const String& path) {
  if (!S_ISREG(plan.before.st_mode)) {
    const int fd = ::open(plan.target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail(path, errno);
    if (const int error = WriteAt(fd, bytes, 0)) {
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
    Fail(path, error);
  }
  error = WriteAt(fd, bytes, 0);
  if (error == 0 && newSize < oldSize && ::ftruncate(fd, newSize) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) {
    if (readable && WriteAt(fd, old, 0) == 0) (void)!::ftruncate(fd, static_cast<off_t>(old.size()));
    ::close(fd);
    Fail(path, error);
  }
  CloseChecked(fd, path);
}

// Makes a new, empty file beside `target` under a name no other file has;
// its permissions are those the user's umask gives a new file.
int CreateTemporary(const String& target, String& temp, const String& path) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = FolderOf(target) + "/." + NameOf(target) + "." + std::to_string(::getpid()) + "-" +
           std::to_string(++counter) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) Fail(path, errno);
  }
  Fail(path, EEXIST);
}

// Writes a temporary file beside the target and renames it over the target.
// The temporary file is removed on every failure.
void ReplaceAtomically(const Plan& plan, const String& bytes, const String& path) {
  String temp;
  const int fd = CreateTemporary(plan.target, temp, path);
  try {
    if (plan.existed) {
      // Owner and group are kept where the system allows it.
      if (::fchown(fd, plan.before.st_uid, plan.before.st_gid) != 0) {
        (void)!::fchown(fd, static_cast<uid_t>(-1), plan.before.st_gid);
      }
      if (::fchmod(fd, plan.before.st_mode & 07777) != 0) Fail(path, errno);
    }
    WriteAll(fd, bytes, path);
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
