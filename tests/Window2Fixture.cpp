/*
 * Sets up each review-window test: the start-up fixture's world, a recorder script in place of the
 * hand-off's `open` command, and the registered window classes. The recorder appends one line per
 * run to a record file; handOffs() splits that file back into runs and clearHandOffs() deletes it.
 * open() fills the shared grep lines before asking for the window, and the row helpers reach that
 * window through its registered name.
 */
#include "Window2Fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "platform/process/CommandEnvironment.h"
#include "platform/process/Shell.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/Window.h"
#include "startup/Module1.h"
#include "window/Window2.h"

void Window2Fixture::SetUp() {
  Module1Fixture::SetUp();
  ASSERT_TRUE(commands_.isValid());
  const std::string commands = commands_.path().toStdString();
  // One line per run: the folder, then each argument, separated by NULs.
  record_ = commands + "/handoffs";
  // Each field is preceded by a NUL rather than followed by one, so splitting the line on NULs
  // gives the folder as the first field.
  writeFile(commands + "/open", "#!/bin/sh\n{ printf '%s' \"$(pwd)\"; for a in \"$@\"; do printf '\\0%s' \"$a\"; done; "
                                "printf '\\n'; } >> '" + record_ + "'\n");
  // Without the execute bit, the window's hand-off could not run the recorder.
  ASSERT_EQ(chmod((commands + "/open").c_str(), 0755), 0);
  platform::setCommandFolder(commands);

  for (const auto& initialize : Window2::classInitializers()) initialize();
  Module1::lf = "\n";
  Module1::sq = "'";
}

void Window2Fixture::TearDown() {
  Module1Fixture::TearDown();
  platform::setCommandFolder("");
}

Window2* Window2Fixture::open(const std::vector<std::string>& grepLines) {
  // lines must be set before instance(), which makes the window and builds its rows from them.
  Module1::lines = grepLines;
  Module1::pdir = docs;
  return Window2::instance();
}

Window2* Window2Fixture::window() {
  return static_cast<Window2*>(platform::Window::getImplicitWindow("Window2.Window2"));
}

void Window2Fixture::typeInto(int32_t row, const std::string& text) {
  platform::TextArea* area = window()->TextArea1(row);
  // Replacing from 0 to the text's length goes through the user-edit path, so the area's change
  // handler runs as it would for typing.
  area->userEdit(0, area->Text().size(), text);
}

platform::Color Window2Fixture::rowColor(int32_t row) { return window()->TextField2(row)->TextColor(); }

std::string Window2Fixture::rowText(int32_t row) { return window()->TextArea1(row)->Text(); }

std::vector<std::vector<std::string>> Window2Fixture::handOffs() const {
  std::vector<std::vector<std::string>> runs;
  // A missing record reads as empty and gives no runs.
  std::istringstream in(readFile(record_).value_or(""));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string f; std::getline(parts, f, '\0');) fields.push_back(f);
    runs.push_back(fields);
  }
  return runs;
}

void Window2Fixture::clearHandOffs() const { unlink(record_.c_str()); }
