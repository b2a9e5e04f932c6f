#pragma once
// Reads a file whole, as the bytes it holds.
#include <memory>

#include "platform/files/FolderItem.h"

namespace platform {

class TextInputStream {
 public:
  // Opens regular files only, links followed. Raises NilObjectException for
  // a nil item, and IOException with the path and the reason when the file
  // cannot be opened or is no regular file: a folder, a named pipe, a
  // device or a socket is refused (its reason says which) without waiting
  // for a writer and without a byte read from it.
  static std::unique_ptr<TextInputStream> Open(const FolderItemPtr& item);
  ~TextInputStream();

  // The whole remaining content, byte for byte; IOException on a read error.
  String ReadAll();
  void Close();

 private:
  TextInputStream(String path, int fd);
  String path_;
  int fd_;
};

}  // namespace platform
