#pragma once
// Reads a file whole, as the bytes it holds.
#include <memory>

#include "platform/files/FolderItem.h"

namespace platform {

class TextInputStream {
 public:
  // Raises NilObjectException for a nil item and IOException (path and the
  // system's reason) when the file cannot be opened.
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
