#pragma once
// The application object and the runtime around it: Qt's application, the
// application's Open event, the event loop and quitting.
//
// Quit only asks for the end and returns. Qt ignores a quit asked for before
// its event loop runs, so the request is recorded: when one was made before
// the loop starts, runtimeRun returns at once with its code.
//
// For the length of a run (RuntimeInit to RuntimeExit) the application owns
// the quit behind Interaction::Quit, calling a quit handler installed before
// as well, and shows Interaction::MsgBox as a modal Qt message box unless a
// handler was installed before (tests install recorders so that nothing
// blocks). RuntimeExit puts the earlier handlers back.
#include <exception>
#include <functional>
#include <memory>

#include "platform/runtime/Object.h"
#include "platform/text/Text.h"

namespace platform {

class MenuBar;

class Application : public Object {
 public:
  Application();
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The menu bar that windows show; not owned (its owner keeps it alive
  // while windows are made).
  platform::MenuBar* MenuBar() const { return menuBar_; }
  void setMenuBar(platform::MenuBar* menuBar) { menuBar_ = menuBar; }

  // The application's Open event; does nothing unless overridden.
  virtual void Event_Open() {}

  // The registered application object, or nil outside a run.
  static Application* current();

  // Registers the class table of Application.
  static void classInitializer();

  // Starts the runtime. Qt is given the program's name alone, so that no
  // command-line option reaches it; an application object of Qt that exists
  // already is used as it is.
  static void RuntimeInit(const String& programName);

  // Runs the code and gives the RuntimeException that escaped it, or null;
  // an exception of any other kind passes on.
  using ExceptionHelper = std::function<std::exception_ptr(const std::function<void()>&)>;
  static void runtimeSetExceptionHelper(ExceptionHelper helper);
  // The program declares no external classes: nothing to do.
  static void runtimeInitExternalClasses();
  // From then on the application's events go to this object, which the
  // runtime keeps until RuntimeExit.
  static void runtimeRegisterAppObject(std::unique_ptr<Application> app);
  // Raises the registered application's Open event, then calls the late
  // start-up step. Each runs through the exception helper when one is
  // installed: a RuntimeException that escapes is reported and the other
  // one still runs.
  static void runFrameworkInitialization(const std::function<void()>& lateStartup);
  // The event loop; returns when the application quits, at once when a quit
  // was asked for before. Gives the quit's code (the loop's own result when
  // it ended without one, e.g. when its last window closed).
  static int32_t runtimeRun();
  // Reports the exception in a message box (its class and message).
  static void unhandledException(const std::exception& e);
  // Ends the runtime: releases the application object and puts back the
  // message-box and quit handlers found at RuntimeInit. Gives the exit value:
  // the code of runtimeRun, or 0 when the loop was never reached. A second
  // call does nothing more.
  static int32_t RuntimeExit();

  // Asks for the end of the run and returns at once.
  static void Quit(int32_t code);
  // Whether a quit was asked for since RuntimeInit.
  static bool quitRequested();

 private:
  platform::MenuBar* menuBar_ = nullptr;
};

}  // namespace platform
