// Runs every test inside one QApplication on Qt's offscreen platform. Message
// boxes and quits go to recorders by default, so that nothing blocks.
//
// The offscreen platform is given two screens side by side, a 1600x1200
// main screen at (0, 0) and a 1024x768 one at (1600, 0), so that window
// placement meets a known desktop. A platform named otherwise in
// QT_QPA_PLATFORM is left as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui/Interaction.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::string screens;
  if (!platform || std::strcmp(platform, "offscreen") == 0) {
    char path[] = "/tmp/quorvane-screens-XXXXXX";
    const int fd = mkstemp(path);
    const std::string config =
        R"({"screens": [)"
        R"({"name": "main", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},)"
        R"({"name": "side", "x": 1600, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    // Readable by all: test cases that run as another user start this
    // program again, and it reads the same file.
    if (fd >= 0) fchmod(fd, 0644);
    if (fd >= 0 && write(fd, config.data(), config.size()) == static_cast<ssize_t>(config.size())) screens = path;
    if (fd >= 0) close(fd);
    setenv("QT_QPA_PLATFORM", screens.empty() ? "offscreen" : ("offscreen:configfile=" + screens).c_str(), 1);
  }
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  platform::Interaction::setMsgBoxHandler([](const platform::String&) {});
  platform::Interaction::setQuitHandler([](int32_t) {});
  platform::Interaction::setAskSaveHandler([](const platform::String&) {
    return platform::Interaction::SaveAnswer::Discard;
  });
  const int result = RUN_ALL_TESTS();
  if (!screens.empty()) unlink(screens.c_str());
  return result;
}
