// Builds windows of 1,000, 10,000 and 100,000 match rows the way the review
// window builds them (a canvas, design members, clones given the design
// values, tops and texts set), shows them on Qt's offscreen platform, and
// prints the time to build and show, the memory per row, and the time to
// scroll one page.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/ScrollBar.h"
#include "platform/TextEdit.h"
#include "platform/Window.h"
#include "platform/WindowView.h"
#include "tests/ControlMaking.h"

using namespace platform;
using testsupport::clone;
using testsupport::design;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

const PropertyList kCanvas = {{"Name", String("Canvas1")}, {"Left", 0}, {"Top", 0}, {"Width", 959}, {"Height", 238},
                              {"LockLeft", true}, {"LockTop", true}, {"LockRight", true}, {"TabIndex", 15},
                              {"TabStop", true}, {"AcceptFocus", false}, {"Transparent", true},
                              {"InitialParent", String("")}};

// The values every text-showing row control carries besides its own.
#define ROW_COMMON                                                                                          \
  {"Visible", true}, {"Enabled", true}, {"AutoDeactivate", true}, {"HelpTag", String("")},                  \
      {"TabPanelIndex", 0}, {"TextFont", String("System")}, {"Bold", false}, {"Italic", false},             \
      {"Underline", false}, {"DataSource", String("")}, {"DataField", String("")},                          \
      {"InitialParent", String("Canvas1")}, {"LockLeft", true}, {"LockTop", true}

const PropertyList kLineNumber = {ROW_COMMON, {"Name", String("TextField2")}, {"Index", 0}, {"Left", 15},
                                  {"Top", 126}, {"Width", 44}, {"Height", 22}, {"TabIndex", 4}, {"TabStop", true},
                                  {"Text", String("")}, {"TextColor", Color{0x000000}},
                                  {"BackColor", Color{0xFFFFFF}}, {"ReadOnly", true}, {"Alignment", 3},
                                  {"LimitText", 0}, {"AcceptTabs", false}, {"Border", true},
                                  {"UseFocusRing", true}, {"Format", String("")}, {"Mask", String("")},
                                  {"Password", false}, {"CueText", String("")}};
const PropertyList kTextArea = {ROW_COMMON, {"Name", String("TextArea1")}, {"Index", 0}, {"Left", 63},
                                {"Top", 126}, {"Width", 888}, {"Height", 66}, {"LockRight", true}, {"TabIndex", 3},
                                {"TabStop", true}, {"Text", String("")}, {"TextColor", Color{0x000000}},
                                {"BackColor", Color{0xFFFFFF}}, {"ReadOnly", false}, {"Alignment", 0},
                                {"LimitText", 0}, {"AcceptTabs", false}, {"Border", true}, {"Multiline", true},
                                {"ScrollbarVertical", true}, {"ScrollbarHorizontal", false}, {"Styled", false},
                                {"HideSelection", true}, {"AutomaticallyCheckSpelling", true}};
const PropertyList kCheckBox = {ROW_COMMON, {"Name", String("CheckBox4")}, {"Index", 0}, {"Left", 12},
                                {"Top", 149}, {"Width", 42}, {"Height", 17}, {"TabIndex", 11}, {"TabStop", true},
                                {"Caption", String("No")}, {"Value", false}, {"State", 0}};
const PropertyList kLabel = {ROW_COMMON, {"Name", String("Label3")}, {"Index", 0}, {"Left", 8}, {"Top", 168},
                             {"Width", 51}, {"Height", 20}, {"TabIndex", 12}, {"Text", String("changes")},
                             {"TextColor", Color{0x000000}}, {"TextAlign", 0}, {"Multiline", false},
                             {"Selectable", false}, {"Transparent", false}};

struct Result {
  int rows;
  double buildMs;
  long grownBytes;
  double pageMs;
};

Result run(int rows, const ClassTable& table) {
  const long before = residentBytes();
  const auto start = Clock::now();
  auto window = std::make_unique<Window>(&table);
  Window& w = *window;
  w.setProperty("Width", 972);
  w.setProperty("Height", 834);
  auto* canvas = design<Canvas>(w, "Canvas1", kCanvas, -1);
  const String text = "\\section{Results} The measured values in table~\\ref{tab:main} ";
  for (int i = 0; i < rows; ++i) {
    const int y = 126 + 71 * i;
    const bool first = i == 0;
    auto* number = first ? design<TextField>(w, "TextField2", kLineNumber, 0) : clone<TextField>(w, "TextField2", kLineNumber);
    auto* area = first ? design<TextArea>(w, "TextArea1", kTextArea, 0) : clone<TextArea>(w, "TextArea1", kTextArea);
    auto* box = first ? design<CheckBox>(w, "CheckBox4", kCheckBox, 0) : clone<CheckBox>(w, "CheckBox4", kCheckBox);
    auto* label = first ? design<Label>(w, "Label3", kLabel, 0) : clone<Label>(w, "Label3", kLabel);
    number->setTop(y);
    area->setTop(y);
    box->setTop(y + 23);
    label->setTop(y + 42);
    number->setTextColor(Color{0x000000});
    w.lookupAs<TextField>("TextField2", i)->setText(std::to_string(i + 1));
    w.lookupAs<TextArea>("TextArea1", i)->setText(text + std::to_string(i));
    canvas->setHeight(238 + 67 * i);
  }
  w.Show();
  QCoreApplication::processEvents();
  const double buildMs = msSince(start);
  const long grown = residentBytes() - before;

  const int pages = std::min(300, (71 * rows) / 700 - 2);
  const auto scrollStart = Clock::now();
  for (int p = 1; p <= pages; ++p) {
    canvas->setTop(-700 * p);
    w.view()->sync();
    w.widget()->repaint();  // painting the page is part of its cost
  }
  const double pageMs = pages > 0 ? msSince(scrollStart) / pages : 0;
  window.reset();
  QCoreApplication::processEvents();
  malloc_trim(0);
  return {rows, buildMs, grown, pageMs};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ClassTable table{"BenchWindow", "BenchWindow.BenchWindow", "Window", {}, {}, nullptr};
  run(1000, table);  // warm-up: fonts, styles, the first widgets of each kind
  const Result results[] = {run(1000, table), run(10000, table), run(100000, table)};

  std::printf("%8s %12s %12s %12s %12s\n", "rows", "total ms", "us per row", "bytes/row", "page ms");
  for (const Result& r : results) {
    std::printf("%8d %12.1f %12.2f %12ld %12.3f\n", r.rows, r.buildMs, 1000.0 * r.buildMs / r.rows,
                r.grownBytes / r.rows, r.pageMs);
  }
  const double ratio = (results[2].buildMs / results[2].rows) / (results[0].buildMs / results[0].rows);
  std::printf("time per row, 100,000 rows against 1,000: %.2f\n", ratio);
  std::printf("goals: 100,000 rows under 1000 ms, flat time per row, a page under 16 ms\n");
  return 0;
}
