#pragma once
// A file or folder by its POSIX path; the item may not exist yet.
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

 private:
  String path_;
};

// Path type 1: a POSIX path; a relative path is taken from the current
// folder. Gives nil for an empty path or another path type.
FolderItemPtr GetFolderItem(const String& path, int32_t pathType);

}  // namespace platform
