#pragma once
// Replaces a file's content.
//
// The new content is collected and put in place when the stream is closed:
// written to a temporary file in the same folder, synced, then renamed over
// the old file, keeping its permissions, and the folder synced so that the
// new name outlasts a crash; through a symbolic link the link's target is
// replaced and the link stays a link. Until Close succeeds the old content
// stays whole, and a failed or abandoned stream leaves no temporary file
// behind. The temporary file's name fits within the folder's limit on names
// whatever the length of the file's own.
//
// Two cases write the file in place instead: a file with more than one hard
// link (a rename would part it from its other names), and a file whose
// folder cannot be written while the file itself can. Written in place, the
// old content is first kept, synced, in a recovery copy ("<name>.<process
// id>-<count>.recovery" beside the file when its folder can be written,
// else in "quorvane" within the user's state folder, see SpecialFolder::State),
// which is removed once the new content is synced: a save cut off part-way
// leaves that copy whole. The space is reserved before the first byte
// changes, so a full disk refuses the save with the file untouched, and a
// write that fails later puts the old content back before the failure is
// raised.
#include <memory>

#include "platform/files/FolderItem.h"

namespace platform {

// A stream is used by one thread at a time; streams of different files may
// be written on different threads at once.
class TextOutputStream {
 public:
  // Raises NilObjectException for a nil item and IOException (path and the
  // system's reason) when the file cannot be written.
  static std::unique_ptr<TextOutputStream> Create(const FolderItemPtr& item);
  // Abandons the content unless Close has run.
  ~TextOutputStream();

  // Appends the bytes as they are; no line end is added.
  void Write(const String& bytes);
  // The same, sharing the bytes instead of copying them when nothing was
  // written before; they must not change until the stream is closed.
  void Write(std::shared_ptr<const String> bytes);
  // Puts the content in place; IOException when that fails, the old
  // content then staying whole.
  void Close();

 private:
  explicit TextOutputStream(String path);
  String path_;
  String content_;
  std::shared_ptr<const String> shared_;  // the whole content, when written so
  bool closed_ = false;
};

}  // namespace platform
