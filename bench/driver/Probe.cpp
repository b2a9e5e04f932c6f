/*
 * Measures the program from inside its own process. A Driver, installed as an application-wide
 * event filter as soon as the application object exists, waits for the first paint of any widget
 * in the Window2 window. On the next event-loop turn it runs one scripted session: a wheel notch,
 * PageDown presses, Replace All and then Save. Each step is timed with CLOCK_MONOTONIC, and VmHWM
 * is read before and after. The figures are gathered as "name value" lines, written in one go to
 * the path given to setResultPath, and then the program quits.
 */
#include "bench/driver/Probe.h"

#include <time.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/ui/Interaction.h"
#include "platform/ui/WindowView.h"
#include "window/Window2.h"

namespace {

// A function-local static is built on first use, so it is ready whatever order statics are
// initialized in.
std::string& resultPath() {
  static std::string path;
  return path;
}

long long monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double msSince(long long startNs) { return static_cast<double>(monotonicNs() - startNs) / 1e6; }

long peakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // For a line like "VmHWM:   51200 kB", stol skips the leading blanks and stops at " kB", giving
  // 51200. If the line is missing, the result is 0.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Lets every posted change (bindings, layout) take effect and paints the
// window now.
void settle(Window2* w) {
  // Posted events run first so that bindings apply, then sync, then a synchronous repaint, so each
  // timing includes painting.
  QCoreApplication::processEvents();
  w->view()->sync();
  w->widget()->repaint();
}

class Driver : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // painted_ makes only the first window paint start run(); later paints pass through untouched.
    if (event->type() == QEvent::Paint && !painted_) {
      auto* widget = qobject_cast<QWidget*>(watched);
      Window2* w = widget ? found() : nullptr;
      if (w && widget->window() == w->widget()) {
        painted_ = true;
        // After the paint that is under way has finished.
        QTimer::singleShot(0, this, [this] { run(); });
      }
    }
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        // Only the first box's show time is kept; run() resets it to 0 right before clicking Save.
        if (messageNs_ == 0) messageNs_ = monotonicNs();
        QTimer::singleShot(0, box, [box] { box->accept(); });
      }
    }
    return false;
  }

 private:
  static Window2* found() { return static_cast<Window2*>(platform::Window::getImplicitWindow("Window2.Window2")); }

  void run() {
    std::ostringstream out;
    out << "painted_ns " << monotonicNs() << "\n";
    out << "peak_start_kb " << peakKb() << "\n";
    Window2* w = found();
    settle(w);
    platform::ScrollBar* bar = w->ScrollBar1();
    // Rows are pixels divided by 71; for example, a scroll of 142 pixels counts as 2 rows.
    const int pitch = 71;

    // One wheel notch down over the content area.
    int before = bar->Value();
    long long t = monotonicNs();
    const QPointF at(w->widget()->width() / 2.0, 300);
    // An angle delta of -120 is one standard wheel notch downward.
    QWheelEvent wheel(at, w->widget()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->view()->contentArea(), &wheel);
    settle(w);
    out << "wheel_ms " << msSince(t) << "\n";
    out << "wheel_rows " << static_cast<double>(bar->Value() - before) / pitch << "\n";

    // Twenty PageDown presses with the focus in "Search for".
    bar->setValue(0);
    settle(w);
    w->view()->focusControl(w->TextField3());
    settle(w);
    before = bar->Value();
    t = monotonicNs();
    for (int i = 0; i < 20; ++i) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus ? focus : w->widget(), Qt::Key_PageDown);
      settle(w);
    }
    out << "pagedown_ms " << msSince(t) / 20 << "\n";
    // This is an average per press: 14200 pixels over 20 presses gives 14200/71/20 = 10 rows.
    out << "pagedown_rows " << static_cast<double>(bar->Value() - before) / pitch / 20 << "\n";
    out << "page_rows " << static_cast<double>(bar->PageStep()) / pitch << "\n";

    // Back to the top; the replacement typed, then "Replace All".
    bar->setValue(0);
    settle(w);
    w->view()->focusControl(w->TextField4());
    settle(w);
    QTest::keyClicks(QApplication::focusWidget(), Probe::kReplacement);
    settle(w);
    t = monotonicNs();
    QTest::mouseClick(w->view()->widgetOf(w->PushButton1()), Qt::LeftButton);
    settle(w);
    out << "replace_ms " << msSince(t) << "\n";

    // "Save changes": click to the message box that shows the hand-off.
    messageNs_ = 0;
    t = monotonicNs();
    QTest::mouseClick(w->view()->widgetOf(w->PushButton2()), Qt::LeftButton);
    // If no message box appeared before the click returned, -1 is written, which BenchMain treats
    // as a failure.
    out << "save_ms " << (messageNs_ ? static_cast<double>(messageNs_ - t) / 1e6 : -1.0) << "\n";
    out << "peak_end_kb " << peakKb() << "\n";

    std::ofstream(resultPath()) << out.str();
    platform::Interaction::Quit(0);
  }

  bool painted_ = false;
  long long messageNs_ = 0;
};

void install() {
  static Driver* driver = new Driver;
  qApp->installEventFilter(driver);
}

}  // namespace

// Qt calls install while constructing the application object, so the filter is in place before any
// window is shown.
Q_COREAPP_STARTUP_FUNCTION(install)

void Probe::setResultPath(const std::string& path) { resultPath() = path; }
