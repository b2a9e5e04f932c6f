#pragma once
// The user's standard folders. Neither is created here.
#include "platform/files/FolderItem.h"

namespace platform {

class SpecialFolder {
 public:
  // Temporary items: the user's private runtime folder followed by
  // "/TemporaryItems" ($XDG_RUNTIME_DIR on Linux); on macOS
  // $TMPDIR/TemporaryItems.
  static FolderItemPtr Temporary();
  // Application data: the generic configuration folder (~/.config unless
  // $XDG_CONFIG_HOME says otherwise); on macOS ~/Library/Application Support.
  static FolderItemPtr ApplicationData();
};

}  // namespace platform
