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
  // The user's state folder, for what a program keeps between runs that is
  // neither configuration nor a document: $XDG_STATE_HOME when it is an
  // absolute path, else ~/.local/state (on macOS too). Nil when there is no
  // home folder to take it from. Reads only the environment, so it may be
  // called on any thread.
  static FolderItemPtr State();
};

}  // namespace platform
