#include "bench/LongLineBench.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Goal.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/WindowView.h"
#include "startup/Module1.h"
#include "window/Window2.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

enum class Shape { ShortOnly, NoBlanks, Blanks, OneWord };

struct Case {
  const char* what;
  std::size_t bytes;  // of the long line; 0 for short lines only
  Shape shape;
};

// A TeX line of about `bytes` bytes that holds "theorem": every few bytes,
// with or without blanks between its words, or once before one unbroken
// word of letters.
std::string longLine(std::size_t bytes, Shape shape) {
  if (shape == Shape::OneWord) {
    std::string line = "theorem ";
    for (std::size_t i = 0; line.size() < bytes; ++i) line += static_cast<char>('a' + i % 26);
    return line;
  }
  const std::string unit = shape == Shape::Blanks ? "see theorem~\\ref{t} and " : "see\\theorem~\\ref{t}and\\";
  std::string line;
  line.reserve(bytes + unit.size());
  while (line.size() < bytes) line += unit;
  return line;
}

struct Timing {
  double shownMs;
  double keyMs;  // the slowest of a few keys typed into the middle of the first row
  double replaceMs;
};

// Notes each paint of the widget it watches.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* target) : target_(target) {
    if (target_) target_->installEventFilter(this);
  }
  ~PaintWatch() override {
    if (target_) target_->removeEventFilter(this);
  }
  // Forgets the paints so far.
  void forget() { painted_ = false; }
  // Runs the event loop until the widget has been painted since the last
  // call; a widget that the platform never paints is painted by a grab.
  void waitForPaint(QWidget* window) {
    const auto start = Clock::now();
    while (!painted_ && target_ && msSince(start) < 10000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!painted_) window->grab();
    painted_ = false;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  QPointer<QWidget> target_;
  bool painted_ = false;
};

// Builds and shows the window over ten match rows, the first of them long
// when asked, until the first row's text is painted; then replaces
// "theorem" by "lemma" in every row, until that text is painted again; then
// types a few keys into the middle of the first row, each until it is
// painted.
Timing run(const Case& c) {
  Module1::RuntimeInitializers();
  Module1::lf = "\n";
  Module1::sq = "'";
  Module1::pdir = "/nonexistent";
  platform::StringList lines{"main.tex:1:" + (c.bytes > 0 ? longLine(c.bytes, c.shape) : "The theorem holds")};
  for (int i = 1; i < 10; ++i)
    lines.push_back("main.tex:" + std::to_string(i + 1) + ":The theorem holds " + std::to_string(i));
  Module1::lines = platform::TextList(lines);

  const auto start = Clock::now();
  Window2* w = Window2::instance();
  w->setWidth(950);
  w->setHeight(700);
  w->TextField3()->setText("theorem");
  w->Show();
  w->view()->sync();  // the rows in view bound to widgets
  auto* row = qobject_cast<QPlainTextEdit*>(w->view()->widgetOf(w->TextArea1(0)));
  PaintWatch watch(row ? row->viewport() : nullptr);
  watch.waitForPaint(w->widget());
  const double shownMs = msSince(start);

  w->TextField4()->setText("lemma");
  const auto replaceStart = Clock::now();
  w->PushButton1_Action(*w->PushButton1());
  watch.waitForPaint(w->widget());
  const double replaceMs = msSince(replaceStart);

  double keyMs = 0;
  if (row) {
    QTextCursor cursor = row->textCursor();
    cursor.setPosition(row->document()->characterCount() / 2);
    row->setTextCursor(cursor);
    QCoreApplication::processEvents();
    watch.forget();
    for (const char key : {'x', 'y', 'z'}) {
      const auto keyStart = Clock::now();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_X + (key - 'x'), Qt::NoModifier, QString(QChar(key)));
      QCoreApplication::sendEvent(row, &press);
      watch.waitForPaint(w->widget());
      keyMs = std::max(keyMs, msSince(keyStart));
    }
  }

  w->Close();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return {shownMs, keyMs, replaceMs};
}

std::string oneDecimal(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Milliseconds as "lo-hi" over the rounds.
std::string range(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::string lo = oneDecimal(values.front()), hi = oneDecimal(values.back());
  return lo == hi ? lo : lo + "-" + hi;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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
      {"short lines only", 0, Shape::ShortOnly},
      {"300 KB line, no blanks", 300 * 1024, Shape::NoBlanks},
      {"1 MB line, no blanks", 1024 * 1024, Shape::NoBlanks},
      {"1 MB line, blanks", 1024 * 1024, Shape::Blanks},
      {"100 KB line, one word", 100 * 1024, Shape::OneWord},
      {"300 KB line, one word", 300 * 1024, Shape::OneWord},
      {"1 MB line, one word", 1024 * 1024, Shape::OneWord},
  };
  constexpr int kRounds = 3;
  constexpr double kShownGoalMs = 1000, kReplaceGoalMs = 500;
  run(cases[0]);  // warm-up
  struct Figures {
    std::vector<double> shown, over, key, replace;
  };
  std::vector<Figures> figures(std::size(cases));
  for (int round = 0; round < kRounds; ++round) {
    double normal = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Timing t = run(cases[i]);
      if (cases[i].bytes == 0) normal = t.shownMs;
      figures[i].shown.push_back(t.shownMs);
      figures[i].over.push_back(t.shownMs - normal);
      figures[i].key.push_back(t.keyMs);
      figures[i].replace.push_back(t.replaceMs);
    }
  }
  std::printf("\none long line, %d rounds, ranges min-max, until the row's text is painted (%s)\n", kRounds,
              qPrintable(QGuiApplication::platformName()));
  std::printf("%-26s %16s %16s %16s %16s\n", "", "shown ms", "over short ms", "key typed ms", "replace ms");
  for (std::size_t i = 0; i < std::size(cases); ++i)
    std::printf("%-26s %16s %16s %16s %16s\n", cases[i].what, range(figures[i].shown).c_str(),
                range(figures[i].over).c_str(), range(figures[i].key).c_str(), range(figures[i].replace).c_str());
  std::printf("\nGoals for each 1 MB line, judged on the median round:\n");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].bytes != 1024 * 1024) continue;
    const Figures& f = figures[i];
    const std::string line = std::string(cases[i].what).substr(std::string("1 MB line, ").size());
    printGoal(line + ": shown <= " + std::to_string(int(kShownGoalMs)) + " ms",
              range(f.over) + " ms over short (median " + oneDecimal(median(f.over)) + ")",
              median(f.over) <= kShownGoalMs);
    printGoal(line + ": Replace All < " + std::to_string(int(kReplaceGoalMs)) + " ms",
              range(f.replace) + " ms (median " + oneDecimal(median(f.replace)) + ")",
              median(f.replace) < kReplaceGoalMs);
  }
  Interaction::setAskSaveHandler(previous);
}
