#include "Module1Fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/runtime/ClassRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/process/PluginRuntime.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/Window.h"
#include "startup/Module1.h"

// Static because the Open handler is a capture-less lambda that cannot reach a fixture instance;
// SetUp clears it for each test.
std::vector<platform::StringList> Module1Fixture::linesAtOpen;

namespace {

// Keeps an unset variable apart from one set to an empty string, so restoreEnv can unset it rather
// than leave it empty.
std::optional<std::string> getEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

void restoreEnv(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

// CreateControls adds the field that searchField finds under "TextField3", and Open records a copy
// of Module1::lines.
std::shared_ptr<const platform::WindowClass> standInWindowClass() {
  auto table = std::make_shared<platform::WindowClass>();
  table->name = "Window2";
  table->registeredName = "Window2.Window2";
  table->windowEvents.emplace_back(platform::WindowEvent::CreateControls, [](platform::Window& w) {
    w.addControl(w.newControl<platform::TextField>(), "TextField3");
  });
  table->windowEvents.emplace_back(platform::WindowEvent::Open,
                                   [](platform::Window&) { Module1Fixture::linesAtOpen.push_back(Module1::lines.toStrings()); });
  table->make = []() -> std::unique_ptr<platform::Object> {
    // Looks the class up when the window is made, so it gets whatever table is registered as
    // "Window2" at that moment.
    return std::make_unique<platform::Window>(platform::WindowClass::lookup("Window2"));
  };
  return table;
}

}  // namespace

void Module1Fixture::SetUp() {
  ASSERT_TRUE(tmp_.isValid());
  const std::string root = tmp_.path().toStdString();
  runtimeDir = root + "/run";
  configDir = root + "/config";
  docs = root + "/docs";
  // mkdir returns 0 only when it creates the folder; TemporaryItems must exist before the request
  // file can be written into it.
  ASSERT_EQ(mkdir(runtimeDir.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((runtimeDir + "/TemporaryItems").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(configDir.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(docs.c_str(), 0700), 0);
  requestPath = runtimeDir + "/TemporaryItems/srchincl.txt";
  prefsPath = configDir + "/QuorvanePrefs";

  // Saved before being overwritten so that TearDown can put back each variable, or unset it if it
  // was absent.
  savedRuntime_ = getEnv("XDG_RUNTIME_DIR");
  savedConfig_ = getEnv("XDG_CONFIG_HOME");
  savedState_ = getEnv("XDG_STATE_HOME");
  setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
  setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
  // Where a file written in place keeps its old content when its folder is closed.
  setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);

  // Both handlers capture this; TearDown swaps in no-op handlers so that no later call reaches a
  // destroyed fixture.
  platform::Interaction::setMsgBoxHandler([this](const platform::String& m) { messages.push_back(m); });
  platform::Interaction::setQuitHandler([this](int32_t code) { quits.push_back(code); });

  // A copy is taken before registerTable replaces the entry, so TearDown can register it again.
  if (const platform::WindowClass* previous = platform::WindowClass::lookup("Window2"))
    savedWindowClass_ = std::make_shared<const platform::WindowClass>(*previous);
  platform::ClassRegistry::registerTable(standInWindowClass());
  linesAtOpen.clear();

  Module1::RuntimeInitializers();
  platform::PluginRuntime::InitPluginEntrypoints();
}

void Module1Fixture::TearDown() {
  // Copied first so the loop does not depend on the open-window list while windows are being
  // closed.
  std::vector<platform::Window*> open(platform::Window::openWindows().begin(), platform::Window::openWindows().end());
  for (platform::Window* w : open) w->Close();
  if (savedWindowClass_) platform::ClassRegistry::registerTable(savedWindowClass_);
  Module1::RuntimeInitializers();
  platform::Interaction::setMsgBoxHandler([](const platform::String&) {});
  platform::Interaction::setQuitHandler([](int32_t) {});
  restoreEnv("XDG_RUNTIME_DIR", savedRuntime_);
  restoreEnv("XDG_CONFIG_HOME", savedConfig_);
  restoreEnv("XDG_STATE_HOME", savedState_);
}

void Module1Fixture::writeFile(const std::string& path, const std::string& bytes) {
  // trunc replaces any earlier content; good() is checked after the write, so a failed open or
  // write stops the calling test.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

std::optional<std::string> Module1Fixture::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // nullopt only when the file cannot be opened; an empty file gives an empty string.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Module1Fixture::exists(const std::string& path) {
  struct stat st;
  // lstat does not follow a symbolic link, so a dangling link still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

void Module1Fixture::writeRequest(const std::string& bytes) const { writeFile(requestPath, bytes); }

void Module1Fixture::runOn(const std::vector<std::pair<std::string, std::string>>& files,
                           const std::string& searchText) {
  for (const auto& [name, content] : files) writeFile(docs + "/" + name, content);
  // The request is the search text on one line and the main file's absolute path on the next;
  // files must not be empty, because front() is read.
  writeRequest(searchText + "\n" + docs + "/" + files.front().first + "\n");
  Module1::init();
}

// nullptr when start-up made no window.
platform::Window* Module1Fixture::window() { return platform::Window::getImplicitWindow("Window2.Window2"); }

platform::TextField* Module1Fixture::searchField() {
  platform::Window* w = window();
  return w ? dynamic_cast<platform::TextField*>(w->lookup("TextField3")) : nullptr;
}

std::string Module1Fixture::withDocs(std::string text) const {
  const std::string mark = "@DOCS@";
  // The search resumes after the inserted folder, so a docs path containing "@DOCS@" is not
  // replaced again; for example "@DOCS@/a" with docs "/t/docs" becomes "/t/docs/a".
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + docs.size()))
    text.replace(at, mark.size(), docs);
  return text;
}
