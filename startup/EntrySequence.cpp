/*
 * Runs the program from entry to exit, pushing each stage's name onto the shared start-up trace.
 * The stages are runtime init, class initializers, the main run, finalizers and runtime exit.
 * runMain installs the exception helper and runs early start-up, which makes the App object with
 * its menu bar. Then comes framework initialization, whose late start-up opens the default window,
 * and then the event loop. Any exception escaping them goes to Application::unhandledException.
 */
#include "startup/EntrySequence.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/NilObjectException.h"
#include "platform/process/PluginRuntime.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/ui/Window.h"
#include "startup/App.h"
#include "startup/StartupTrace.h"
#include "startup/MainMenuBar.h"
#include "startup/Module1.h"

using platform::Application;

// The same list startupTrace() returns, so App's "Open" entry lands among these stages.
std::vector<std::string>& EntrySequence::trace = startupTrace();

namespace {

// The exception helper: runs the code and gives the RuntimeException that
// escaped it, or null; any other exception passes on.
std::exception_ptr callFunctionWithExceptionHandling(const std::function<void()>& code) {
  try {
    code();
  } catch (const platform::RuntimeException&) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

int EntrySequence::main(int argc, char** argv, const std::vector<ClassInitializer>& windowClasses) {
  // Cleared so each run records only its own stages.
  trace.clear();
  trace.push_back("RuntimeInit");
  // A fixed name stands in when argv[0] is missing.
  Application::RuntimeInit(argc > 0 && argv && argv[0] ? argv[0] : "quorvane");
  RuntimePerformInitializers(windowClasses);
  runMain();
  RuntimePerformFinalizers();
  trace.push_back("RuntimeExit");
  return Application::RuntimeExit();
}

void EntrySequence::RuntimePerformInitializers(const std::vector<ClassInitializer>& windowClasses) {
  trace.push_back("RuntimePerformInitializers");
  // The base Application class comes first, then App, MainMenuBar and the window classes in the
  // order given. Module1 runs last.
  Application::classInitializer();
  App::classInitializer();
  trace.push_back("class App");
  MainMenuBar::classInitializer();
  trace.push_back("class MainMenuBar");
  for (std::size_t i = 0; i < windowClasses.size(); ++i) {
    // An empty initializer is skipped but still traced with its index.
    if (windowClasses[i]) windowClasses[i]();
    trace.push_back("window class " + std::to_string(i));
  }
  Module1::RuntimeInitializers();
  trace.push_back("Module1 initializers");
}

void EntrySequence::runMain() {
  trace.push_back("_Main");
  try {
    // Installed before any stage that may run code through the helper.
    Application::runtimeSetExceptionHelper(callFunctionWithExceptionHandling);
    earlyStartup();
    trace.push_back("_RunFrameworkInitialization");
    Application::runFrameworkInitialization(lateStartup);
    trace.push_back("_RuntimeRun");
    Application::runtimeRun();
    trace.push_back("loop ended");
  } catch (const std::exception& e) {
    trace.push_back("_UnhandledException");
    Application::unhandledException(e);
  } catch (...) {
    trace.push_back("_UnhandledException");
    // Exceptions not derived from std::exception are reported as a runtime_error.
    Application::unhandledException(std::runtime_error("an exception of unknown kind"));
  }
}

void EntrySequence::earlyStartup() {
  trace.push_back("_EarlyStartup");
  Application::runtimeInitExternalClasses();
  initPluginEntrypoints();
  initFileTypes();
  newAppInstance();
  applicationAddMenuHandlers();
}

void EntrySequence::initPluginEntrypoints() {
  trace.push_back("_InitPluginEntrypoints");
  auto& observer = platform::PluginRuntime::lookupObserver();
  auto previous = observer;
  // Each name looked up is traced and passed on to the observer that was there before. That
  // observer is restored once the entry points are set up.
  observer = [previous](const platform::String& name) {
    trace.push_back("lookup " + name);
    if (previous) previous(name);
  };
  platform::PluginRuntime::InitPluginEntrypoints();
  observer = previous;
}

void EntrySequence::initFileTypes() {}

void EntrySequence::newAppInstance() {
  std::unique_ptr<platform::Object> object = platform::ClassRegistry::RuntimeNewObject("App");
  // A missing class or a non-App object fails start-up here with NilObjectException.
  if (!dynamic_cast<App*>(object.get())) throw platform::NilObjectException("App: no such class");
  std::unique_ptr<App> app(static_cast<App*>(object.release()));
  // Constructor runs before the menu bar is set and before the runtime takes ownership of the App.
  app->Constructor();
  trace.push_back("App made");
  app->setMenuBar(MainMenuBar::instance());
  trace.push_back("menu bar set");
  Application::runtimeRegisterAppObject(std::move(app));
  trace.push_back("App registered");
}

void EntrySequence::applicationAddMenuHandlers() {}

void EntrySequence::lateStartup() {
  trace.push_back("_LateStartup");
  makeDefaultView();
}

void EntrySequence::makeDefaultView() { platform::Window::implicitInstance("Window2"); }

void EntrySequence::RuntimePerformFinalizers() {
  trace.push_back("RuntimePerformFinalizers");
  // The App drops the menu bar before MainMenuBar releases it.
  if (Application* app = Application::current()) app->setMenuBar(nullptr);
  MainMenuBar::release();
  trace.push_back("MainMenuBar released");
  Module1::RuntimeFinalizers();
  trace.push_back("Module1 finalizers");
}
