/*
 * Drives one program run on top of Qt, keeping all run state in one function-local static shared
 * by these static methods. RuntimeInit creates the QApplication once per process, resets the state
 * and installs the message box, ask-save and quit handlers, remembering the ones it replaces.
 * runFrameworkInitialization runs Event_Open and an optional late step through the exception
 * helper, and runtimeRun enters the event loop. RuntimeExit drops the app object and puts the
 * remembered handlers back, while Quit only records a request until the loop is running.
 */
#include "platform/ui/Application.h"

#include <QApplication>
#include <stdexcept>
#include <utility>

#include "platform/runtime/ClassRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MessageBox.h"
#include "platform/runtime/RuntimeException.h"

namespace platform {

namespace {

struct RunState {
  std::unique_ptr<Application> app;
  Application::ExceptionHelper exceptionHelper;
  Interaction::MsgBoxHandler previousMsgBox;
  Interaction::QuitHandler previousQuit;
  Interaction::AskSaveHandler previousAskSave;
  bool inRun = false;  // between RuntimeInit and RuntimeExit
  // Set by Quit; once it is set, runtimeRun keeps quitCode instead of the loop's own result.
  bool quitRequested = false;
  bool looping = false;
  int32_t quitCode = 0;
  int32_t exitValue = 0;
};

RunState& state() {
  static RunState s;
  return s;
}

// Runs one step of the initialisation through the exception helper.
void runHandled(const std::function<void()>& step) {
  if (!state().exceptionHelper) {
    step();
    return;
  }
  // The helper returns what the step threw instead of throwing it; only exceptions derived from
  // std::exception are reported, and any other leaves this function.
  std::exception_ptr escaped = state().exceptionHelper(step);
  if (!escaped) return;
  try {
    std::rethrow_exception(escaped);
  } catch (const std::exception& e) {
    Application::unhandledException(e);
  }
}

}  // namespace

Application::Application() = default;
Application::~Application() = default;

Application* Application::current() { return state().app.get(); }

void Application::classInitializer() {
  auto table = std::make_shared<ClassTable>();
  table->name = "Application";
  table->registeredName = "Application";
  ClassRegistry::registerTable(std::move(table));
}

void Application::RuntimeInit(const String& programName) {
  if (!QCoreApplication::instance()) {
    // Qt keeps references to these for the life of its application object,
    // which stays until the process ends so that windows still open then are
    // torn down while it exists.
    static String name;
    static char* argv[2] = {nullptr, nullptr};
    static int argc = 1;
    name = programName;
    argv[0] = name.data();
    new QApplication(argc, argv);
  }
  RunState& s = state();
  s.app.reset();
  s.exceptionHelper = nullptr;
  s.inRun = true;
  s.quitRequested = false;
  s.looping = false;
  s.quitCode = 0;
  s.exitValue = 0;
  s.previousMsgBox = Interaction::currentMsgBoxHandler();
  s.previousQuit = Interaction::currentQuitHandler();
  // A message box or ask-save handler that is already installed is left in place; only a missing
  // one gets the Qt box.
  if (!s.previousMsgBox) Interaction::setMsgBoxHandler(showMessageBox);
  s.previousAskSave = Interaction::currentAskSaveHandler();
  if (!s.previousAskSave) Interaction::setAskSaveHandler(askSaveBox);
  // The quit handler is always wrapped: Quit records the code first, then the replaced handler, if
  // any, still runs.
  Interaction::setQuitHandler([previous = s.previousQuit](int32_t code) {
    Application::Quit(code);
    if (previous) previous(code);
  });
}

void Application::runtimeSetExceptionHelper(ExceptionHelper helper) {
  state().exceptionHelper = std::move(helper);
}

void Application::runtimeInitExternalClasses() {}

void Application::runtimeRegisterAppObject(std::unique_ptr<Application> app) {
  state().app = std::move(app);
}

void Application::runFrameworkInitialization(const std::function<void()>& lateStartup) {
  runHandled([] {
    if (Application* app = current()) app->Event_Open();
  });
  if (lateStartup) runHandled(lateStartup);
}

int32_t Application::runtimeRun() {
  RunState& s = state();
  // Example: Quit(3) before the loop skips exec and returns 3; Quit(3) inside the loop makes exec
  // return, and the recorded 3 is kept.
  if (!s.quitRequested) {
    s.looping = true;
    const int result = QCoreApplication::exec();
    s.looping = false;
    if (!s.quitRequested) s.quitCode = result;
  }
  s.exitValue = s.quitCode;
  return s.exitValue;
}

void Application::unhandledException(const std::exception& e) { Interaction::UnhandledException(e); }

int32_t Application::RuntimeExit() {
  RunState& s = state();
  // A second call, or one without RuntimeInit, only repeats the last exit value and leaves the
  // handlers as they are.
  if (!s.inRun) return s.exitValue;
  s.inRun = false;
  s.app.reset();
  s.exceptionHelper = nullptr;
  Interaction::setMsgBoxHandler(std::move(s.previousMsgBox));
  Interaction::setQuitHandler(std::move(s.previousQuit));
  Interaction::setAskSaveHandler(std::move(s.previousAskSave));
  s.previousMsgBox = nullptr;
  s.previousQuit = nullptr;
  s.previousAskSave = nullptr;
  return s.exitValue;
}

void Application::Quit(int32_t code) {
  RunState& s = state();
  s.quitRequested = true;
  s.quitCode = code;
  // Before the loop runs, Qt would only mark the thread as quitting, which
  // makes every local event loop (a modal box's among them) return at once:
  // record the request instead.
  if (s.looping) QCoreApplication::exit(code);
}

bool Application::quitRequested() { return state().quitRequested; }

}  // namespace platform
