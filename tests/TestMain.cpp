// Runs every test inside one QApplication on Qt's offscreen platform. Message
// boxes and quits go to recorders by default, so that nothing blocks.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/Interaction.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  platform::Interaction::setMsgBoxHandler([](const platform::String&) {});
  platform::Interaction::setQuitHandler([](int32_t) {});
  return RUN_ALL_TESTS();
}
