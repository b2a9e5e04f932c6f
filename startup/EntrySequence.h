#pragma once
// The program's run from its entry to its exit status, step by step:
// runtime start; class tables (App, MainMenuBar, then the window classes
// given, in order) and the shared values' initial values; the exception
// helper; external classes, the shell plug-in's entries bound by name in
// table order, the application object made with its menu bar and
// registered; the application's Open event (the start-up routine), then the
// late start-up step that reaches the window; the event loop until the
// application quits; the menu bar, then the shared values, released; the
// runtime's exit value returned.
//
// The process's arguments are read by no one: Qt is given the program's
// name alone. Every step is recorded in `trace`, in order.
#include <functional>
#include <string>
#include <vector>

class EntrySequence {
 public:
  // Builds and registers one class's table.
  using ClassInitializer = std::function<void()>;

  // Runs the program; gives the exit status.
  static int main(int argc, char** argv, const std::vector<ClassInitializer>& windowClasses);

  // The steps of the last run, in order (each plug-in entry looked up as
  // "lookup <name>"); cleared when a run starts.
  static std::vector<std::string>& trace;

 private:
  static void RuntimePerformInitializers(const std::vector<ClassInitializer>& windowClasses);
  static void runMain();
  static void earlyStartup();
  static void initPluginEntrypoints();
  static void initFileTypes();
  static void newAppInstance();
  static void applicationAddMenuHandlers();
  static void lateStartup();
  static void makeDefaultView();
  static void RuntimePerformFinalizers();
};
