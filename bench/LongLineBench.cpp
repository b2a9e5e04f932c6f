#include "bench/LongLineBench.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/ui/CheckBox.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextEdit.h"
#include "startup/Module1.h"
#include "window/Window2.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Case {
  const char* what;
  std::size_t bytes;  // of the long line; 0 for short lines only
  bool blanks;
};

// A TeX line of about `bytes` bytes that holds "theorem" every few bytes,
// with or without blanks between its words.
std::string longLine(std::size_t bytes, bool blanks) {
  const std::string unit = blanks ? "see theorem~\\ref{t} and " : "see\\theorem~\\ref{t}and\\";
  std::string line;
  line.reserve(bytes + unit.size());
  while (line.size() < bytes) line += unit;
  return line;
}

struct Timing {
  double shownMs;
  double replaceMs;
};

// Builds and shows the window over ten match rows, the first of them long
// when asked, then replaces "theorem" by "lemma" in every row.
Timing run(const Case& c) {
  Module1::RuntimeInitializers();
  Module1::lf = "\n";
  Module1::sq = "'";
  Module1::pdir = "/nonexistent";
  platform::StringList lines{"main.tex:1:" + (c.bytes > 0 ? longLine(c.bytes, c.blanks) : "The theorem holds")};
  for (int i = 1; i < 10; ++i)
    lines.push_back("main.tex:" + std::to_string(i + 1) + ":The theorem holds " + std::to_string(i));
  Module1::lines = platform::TextList(lines);

  const auto start = Clock::now();
  Window2* w = Window2::instance();
  w->setWidth(950);
  w->setHeight(700);
  w->TextField3()->setText("theorem");
  w->Show();
  QCoreApplication::processEvents();
  w->Refresh(true);  // the rows in view bound to widgets and painted
  w->widget()->grab();  // every widget laid out and painted, as on a screen
  const double shownMs = msSince(start);

  w->TextField4()->setText("lemma");
  const auto replaceStart = Clock::now();
  w->PushButton1_Action(*w->PushButton1());
  QCoreApplication::processEvents();
  w->Refresh(true);
  w->widget()->grab();
  const double replaceMs = msSince(replaceStart);

  w->Close();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return {shownMs, replaceMs};
}

}  // namespace

void RunLongLineBench() {
  Window2::registerClass();
  for (const auto& init : Window2::classInitializers()) init();
  // The replaced rows are unsaved: closing the window would ask.
  using platform::Interaction;
  const Interaction::AskSaveHandler previous = Interaction::currentAskSaveHandler();
  Interaction::setAskSaveHandler([](const platform::String&) { return Interaction::SaveAnswer::Discard; });
  const Case cases[] = {
      {"short lines only", 0, false},
      {"300 KB line, no blanks", 300 * 1024, false},
      {"1 MB line, no blanks", 1024 * 1024, false},
      {"1 MB line, blanks", 1024 * 1024, true},
      
      
  };
  run(cases[0]);  // warm-up
  std::printf("\n%-26s %12s %14s %12s\n", "one long line", "shown ms", "over short ms", "replace ms");
  double normal = 0;
  for (const Case& c : cases) {
    const Timing t = run(c);
    if (c.bytes == 0) normal = t.shownMs;
    std::printf("%-26s %12.1f %14.1f %12.1f\n", c.what, t.shownMs, t.shownMs - normal, t.replaceMs);
  }
  std::printf("goals: a 1 MB line shown within 1000 ms of the short start, Replace All over it under 500 ms\n");
  Interaction::setAskSaveHandler(previous);
}
