#include "platform/files/SpecialFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>

namespace platform {

namespace {

FolderItemPtr ItemFor(const QString& path) {
  if (path.isEmpty()) return nullptr;
  const QByteArray bytes = QFile::encodeName(path);
  return std::make_shared<FolderItem>(String(bytes.constData(), bytes.size()));
}

}  // namespace

// Qt gives the runtime folder only when it is owned by the user and closed
// to others; otherwise (or with no runtime folder at all) this gives nil.
FolderItemPtr SpecialFolder::Temporary() {
#ifdef Q_OS_MACOS
  return ItemFor(QDir::tempPath() + QStringLiteral("/TemporaryItems"));
#else
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) return nullptr;
  return ItemFor(runtime + QStringLiteral("/TemporaryItems"));
#endif
}

// The folder is made (private to the user) when it is missing, as on a
// fresh account with no ~/.config yet, so that a file can be created in it;
// when that fails the item is still given and writing into it reports why.
FolderItemPtr SpecialFolder::ApplicationData() {
#ifdef Q_OS_MACOS
  const QString path = QDir::homePath() + QStringLiteral("/Library/Application Support");
#else
  const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
  if (!path.isEmpty() && !QFileInfo::exists(path)) {
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return ItemFor(path);
}

FolderItemPtr SpecialFolder::State() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::make_shared<FolderItem>(String(state));
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return nullptr;
  return FolderItem(String(home)).Child(".local/state");
}

}  // namespace platform
