#pragma once
// A private world for one run of the start-up routine: the runtime folder
// (with its TemporaryItems folder) and the configuration folder inside a
// temporary folder, a folder for the document, recorded message boxes and
// quits, the shell plug-in bound, the shared values at their initial values,
// and a small stand-in window class "Window2" whose CreateControls event
// registers the "Search for" field TextField3.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/WindowClass.h"
#include "platform/text/Text.h"

namespace platform {
class Window;
class TextField;
}  // namespace platform

class Module1Fixture : public ::testing::Test {
 public:
  // What `lines` held when the stand-in window's Open event ran, per window made.
  static std::vector<platform::StringList> linesAtOpen;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the bytes into the file at the absolute path.
  static void writeFile(const std::string& path, const std::string& bytes);
  // The file's bytes; nullopt when it cannot be read.
  static std::optional<std::string> readFile(const std::string& path);
  static bool exists(const std::string& path);

  // The request file in the temporary-items folder.
  void writeRequest(const std::string& bytes) const;
  // Writes the document's files (the first is the main file) into docs,
  // writes the request for `searchText` and the main file, and runs init.
  void runOn(const std::vector<std::pair<std::string, std::string>>& files, const std::string& searchText);
  // The window that start-up made, or nil.
  static platform::Window* window();
  static platform::TextField* searchField();

  // Replaces "@DOCS@" by the document folder.
  std::string withDocs(std::string text) const;

  std::string runtimeDir;    // $XDG_RUNTIME_DIR
  std::string requestPath;   // $XDG_RUNTIME_DIR/TemporaryItems/srchincl.txt
  std::string configDir;     // $XDG_CONFIG_HOME
  std::string prefsPath;     // $XDG_CONFIG_HOME/QuorvanePrefs
  std::string docs;          // the document's folder

  std::vector<std::string> messages;
  std::vector<int32_t> quits;

 private:
  QTemporaryDir tmp_;
  std::optional<std::string> savedRuntime_, savedConfig_, savedState_;
  std::shared_ptr<const platform::WindowClass> savedWindowClass_;
};
