/*
 * Logs Open to the start-up trace and runs Module1::init. An exception from it is reported, then
 * quitnow is set and the program quits with 0. App registers its own class table.
 */
#include "startup/App.h"

#include <exception>
#include <memory>

#include "platform/runtime/ClassRegistry.h"
#include "platform/ui/Interaction.h"
#include "startup/StartupTrace.h"
#include "startup/Module1.h"

void App::Event_Open() {
  startupTrace().push_back("Open");
  try {
    Module1::init();
  } catch (const std::exception& e) {
    platform::Interaction::UnhandledException(e);
    Module1::quitnow = true;
    platform::Quit(0);
  }
}

void App::classInitializer() {
  auto table = std::make_shared<platform::ClassTable>();
  table->name = "App";
  table->registeredName = "App";
  table->make = [] { return std::make_unique<App>(); };
  // The maker registered here is what RuntimeNewObject("App") calls.
  platform::ClassRegistry::registerTable(std::move(table));
}
