// Benchmark of the review window at scale, on Qt's offscreen platform.
//
// For 1,000, 10,000 and 100,000 match lines it builds the real review window
// (the lines split, one header per file, four row controls cloned per line,
// tops and texts set), shows it, and reports the time to build and show, the
// resident memory grown per row, the time per row against the smallest run,
// and the average time to scroll one page (the scroll bar moved, the canvas
// moved, the widgets in view bound and the page painted).
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/LongLineBench.h"
#include "platform/Canvas.h"
#include "platform/ScrollBar.h"
#include "platform/WindowView.h"
#include "startup/Module1.h"
#include "window/Window2.h"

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

struct Result {
  int rows;
  double buildMs;
  long grownBytes;
  double pageMs;
};

// Search output as grep prints it: ten files, each with a run of lines.
platform::StringList searchOutput(int rows) {
  platform::StringList lines;
  lines.reserve(static_cast<std::size_t>(rows));
  const int perFile = std::max(1, rows / 10);
  for (int i = 0; i < rows; ++i) {
    lines.push_back("chapter" + std::to_string(i / perFile) + ".tex:" + std::to_string(i + 1) +
                    ":The theorem in table~\\ref{tab:main} holds for every value " + std::to_string(i));
  }
  return lines;
}

Result run(int rows) {
  Module1::RuntimeInitializers();
  Module1::lf = "\n";
  Module1::sq = "'";
  Module1::pdir = "/nonexistent";
  Module1::lines = searchOutput(rows);
  malloc_trim(0);

  const long before = residentBytes();
  const auto start = Clock::now();
  Window2* w = Window2::Instance();
  w->setWidth(950);
  w->setHeight(700);
  w->Show();
  QCoreApplication::processEvents();
  const double buildMs = msSince(start);
  const long grown = residentBytes() - before;

  platform::ScrollBar* bar = w->ScrollBar1();
  const int pageStep = bar->PageStep();
  const int pages = std::min(300, bar->Maximum() / std::max(1, pageStep));
  const auto scrollStart = Clock::now();
  for (int p = 1; p <= pages; ++p) {
    bar->setValue(p * pageStep);
    w->view()->sync();
    w->widget()->repaint();
  }
  const double pageMs = pages > 0 ? msSince(scrollStart) / pages : 0;

  w->Close();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return {rows, buildMs, grown, pageMs};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  Window2::RegisterClass();
  for (const auto& init : Window2::ClassInitializers()) init();
  run(1000);  // warm-up: fonts, styles, the first widgets of each kind
  const Result results[] = {run(1000), run(10000), run(100000)};

  std::printf("%8s %12s %12s %12s %12s\n", "rows", "total ms", "us per row", "bytes/row", "page ms");
  for (const Result& r : results) {
    std::printf("%8d %12.1f %12.2f %12ld %12.3f\n", r.rows, r.buildMs, 1000.0 * r.buildMs / r.rows,
                r.grownBytes / r.rows, r.pageMs);
  }
  const double ratio = (results[2].buildMs / results[2].rows) / (results[0].buildMs / results[0].rows);
  std::printf("time per row, 100,000 rows against 1,000: %.2f\n", ratio);
  std::printf("goals: 100,000 rows under 1000 ms, flat time per row, a page under 16 ms\n");
  RunLongLineBench();
  return 0;
}
