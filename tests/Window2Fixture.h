#pragma once
// A private world for one review window: that of the start-up tests (the
// runtime, configuration and document folders in a temporary folder,
// recorded message boxes and quits, the shell plug-in bound, the shared
// values at their initial values), with the real window classes registered
// and a recorder in place of the hand-off's `open` command. open() fills
// `lines` as the line search would and makes the window; every window is
// closed at the end of the test.
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "Module1Fixture.h"
#include "platform/runtime/Color.h"

class Window2;

class Window2Fixture : public Module1Fixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets `lines` (and `pdir` to the document folder) and makes the window.
  Window2* open(const std::vector<std::string>& grepLines);
  static Window2* window();

  // Replaces row i's whole text as a user's edit would.
  static void typeInto(int32_t row, const std::string& text);
  static platform::Color rowColor(int32_t row);
  static std::string rowText(int32_t row);

  // A document file by its name relative to the document folder.
  void writeDoc(const std::string& name, const std::string& bytes) const { writeFile(docs + "/" + name, bytes); }
  std::optional<std::string> readDoc(const std::string& name) const { return readFile(docs + "/" + name); }

  // What the recorder `open` was run with, one entry per run: the folder it
  // ran in, then its arguments.
  std::vector<std::vector<std::string>> handOffs() const;
  void clearHandOffs() const;

 private:
  QTemporaryDir commands_;
  std::string record_;
};
