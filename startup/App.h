#pragma once
// The application object. Its Open event runs the start-up routine and
// nothing else; an exception that escapes the start-up routine is a start-up
// failure like any other: one message naming the exception's class and
// message, quitnow True, a quit with 0.
#include "platform/ui/Application.h"

class App : public platform::Application {
 public:
  void Event_Open() override;
  // Does nothing.
  void Constructor() {}

  // Builds and registers App's class table (with the maker the entry
  // sequence uses).
  static void classInitializer();
};
