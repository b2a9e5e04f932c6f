#pragma once
// A file or folder by its POSIX path; the item may not exist yet.
#include <sys/types.h>

#include <memory>

#include "platform/text/Text.h"

namespace platform {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

class FolderItem {
 public:
  explicit FolderItem(String posixPath);

  // The item named `name` inside this folder, existing or not.
  FolderItemPtr Child(const String& name) const;
  // True when something (file, folder, or the target of a link) is there.
  bool Exists() const;
  const String& POSIXPath() const { return path_; }
  // Why the item, links followed, is no regular file (notAFileReason of its
  // mode); empty for a regular file and when nothing is there.
  String notAFileReason() const;

 private:
  String path_;
};

// Why something of this mode (a stat's st_mode) is no regular file to be
// read or replaced whole, in the system's words: "Is a directory", "Is a
// named pipe (FIFO)", "Is a character device", "Is a block device", "Is a
// socket"; empty for a regular file.
String notAFileReason(mode_t mode);

// Path type 1: a POSIX path; a relative path is taken from the current
// folder. Gives nil for an empty path or another path type.
FolderItemPtr GetFolderItem(const String& path, int32_t pathType);

}  // namespace platform
