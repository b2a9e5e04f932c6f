/*
 * Holds a POSIX path and answers questions about it through stat, which follows links.
 * GetFolderItem turns a relative path into an absolute one by joining it to the current folder.
 */
#include "platform/files/FolderItem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

FolderItem::FolderItem(String posixPath) : path_(std::move(posixPath)) {}

FolderItemPtr FolderItem::Child(const String& name) const {
  // A path already ending in "/" gets no second slash: "/" and "a" give "/a".
  if (!path_.empty() && path_.back() == '/') return std::make_shared<FolderItem>(path_ + name);
  return std::make_shared<FolderItem>(path_ + "/" + name);
}

bool FolderItem::Exists() const {
  struct stat st;
  return !path_.empty() && ::stat(path_.c_str(), &st) == 0;
}

String FolderItem::notAFileReason() const {
  struct stat st;
  // An empty path or a failed stat gives an empty reason, the same as a regular file.
  if (path_.empty() || ::stat(path_.c_str(), &st) != 0) return String();
  return platform::notAFileReason(st.st_mode);
}

String notAFileReason(mode_t mode) {
  if (S_ISREG(mode)) return String();
  if (S_ISDIR(mode)) return "Is a directory";
  if (S_ISFIFO(mode)) return "Is a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "Is a character device";
  if (S_ISBLK(mode)) return "Is a block device";
  if (S_ISSOCK(mode)) return "Is a socket";
  return "Is not a regular file";
}

namespace {

// The current folder, or "" when it cannot be named (removed, too long).
String CurrentFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return String(buffer.data());
    // The buffer doubles from 4096 bytes only on ERANGE and gives up once it is above 1 MiB.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return String();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

FolderItemPtr GetFolderItem(const String& path, int32_t pathType) {
  if (pathType != 1 || path.empty()) return nullptr;
  if (path.front() == '/') return std::make_shared<FolderItem>(path);
  String cwd = CurrentFolder();
  if (cwd.empty()) return nullptr;
  // The relative path is appended as given and not normalized, so "a/../b" stays as written.
  return FolderItem(cwd).Child(path);
}

}  // namespace platform
