#pragma once
// The application's menu bar: File (Quit) and Edit (Undo, Cut, Copy, Paste,
// Delete, Select All, with two separators). The items carry no handlers of
// the program: the platform's quit item and standard Edit handling act.
//
// There is one menu bar object, made and filled on the first call of the
// accessor and kept until release().
#include <memory>

#include "platform/ui/MenuBar.h"

class MainMenuBar : public platform::MenuBar {
 public:
  // Builds the File menu, then the Edit menu.
  void Constructor();
  // The File menu: FileMenu, then FileQuit.
  void Untitled0();
  // The Edit menu: EditMenu, then its eight entries.
  void Untitled1();

  // The accessor: the one menu bar, made on the first call.
  static MainMenuBar* instance();
  // Lets go of the one menu bar (the finaliser); the next access makes a new
  // one.
  static void release();

  // Builds and registers the class table.
  static void classInitializer();

 private:
  // The one menu bar; nil until the first access and after release().
  static std::unique_ptr<MainMenuBar> implicitInstance_;
};
