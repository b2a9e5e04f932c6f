#include "platform/files/TextInputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/FileError.h"
#include "platform/runtime/IOException.h"
#include "platform/runtime/NilObjectException.h"

namespace platform {

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItemPtr& item) {
  if (!item) throw NilObjectException("TextInputStream.Open was given a nil item");
  const String& path = item->POSIXPath();
  if (const String reason = item->notAFileReason(); !reason.empty())
    throw IOException("Cannot read " + path + ": " + reason);
  // Not blocking, so that a named pipe put there since the look above opens
  // at once and is refused below rather than waited on.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseFileError("Cannot open", path, errno);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    RaiseFileError("Cannot read", path, error);
  }
  if (const String reason = notAFileReason(st.st_mode); !reason.empty()) {
    ::close(fd);
    throw IOException("Cannot read " + path + ": " + reason);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::unique_ptr<TextInputStream>(new TextInputStream(path, fd));
}

TextInputStream::TextInputStream(String path, int fd) : path_(std::move(path)), fd_(fd) {}

TextInputStream::~TextInputStream() { Close(); }

String TextInputStream::ReadAll() {
  if (fd_ < 0) throw IOException("Cannot read " + path_ + ": the stream is closed");
  String content;
  // Room for what the file holds now, so that the text is not moved while
  // it grows; a file that grows meanwhile is read on to its end all the same.
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    content.reserve(static_cast<std::size_t>(st.st_size) + 1);
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      content.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      return content;
    } else if (errno != EINTR) {
      RaiseFileError("Cannot read", path_, errno);
    }
  }
}

void TextInputStream::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
