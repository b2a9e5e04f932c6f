/*
 * Keeps a window's top edge reachable on some screen. keepOnScreen gathers each screen's available
 * area and the height above the client area (title bar plus menu bar). fitOnScreen takes the first
 * screen that shows enough of that top edge: it keeps the bounds when they fit there, and
 * otherwise shrinks and moves them into that screen. When no screen qualifies, it fits them into
 * the screen nearest the middle of the top edge. The window is changed only when the result
 * differs.
 */
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "platform/ui/Window.h"
#include "platform/ui/WindowView.h"

namespace platform {

namespace {

// Wide arithmetic: stored bounds may be near the ends of 32 bits.
int64_t right(const ScreenRect& r) { return int64_t{r.left} + r.width; }
int64_t bottom(const ScreenRect& r) { return int64_t{r.top} + r.height; }

// Length of the shared part of [a0,a1) and [b0,b1), zero when they are apart; e.g. 0–100 and
// 80–300 give 20.
int64_t overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

// The edge, including the space above, must start at or below the screen's top with the window's
// top not past its bottom. It must also overlap the screen horizontally by the window's width or
// kReachableEdge, whichever is less, and by at least 1.
bool showsTopEdge(const ScreenRect& w, int32_t above, const ScreenRect& screen) {
  const int64_t edgeTop = int64_t{w.top} - above;
  if (edgeTop < screen.top || int64_t{w.top} > bottom(screen)) return false;
  const int64_t needed = std::min<int64_t>(std::max(0, w.width), kReachableEdge);
  return overlap(w.left, right(w), screen.left, right(screen)) >= std::max<int64_t>(needed, 1);
}

// An empty range, from a minimum size larger than the screen, yields low, so the left or top edge
// stays on screen.
int32_t clampInto(int64_t v, int64_t low, int64_t high) {
  return static_cast<int32_t>(high < low ? low : std::clamp(v, low, high));
}

// The window shrunk to the screen's area (not below its minimum) and moved as
// little as keeps it inside.
ScreenRect fitInto(const ScreenRect& w, int32_t above, const SizeLimits& limits, const ScreenRect& screen) {
  ScreenRect r;
  // The minimum beats the screen: a window with minimum width 400 stays 400 wide on a 300-wide
  // screen.
  r.width = std::max(limits.minWidth, std::min(w.width, screen.width));
  r.height = std::max(limits.minHeight, std::min(w.height, std::max(0, screen.height - above)));
  r.left = clampInto(w.left, screen.left, right(screen) - r.width);
  // The top sits at least `above` below the screen's top, so the title and menu bar fit on screen.
  r.top = clampInto(w.top, int64_t{screen.top} + above, bottom(screen) - r.height);
  return r;
}

}  // namespace

ScreenRect fitOnScreen(const ScreenRect& bounds, int32_t above, const SizeLimits& limits,
                       const std::vector<ScreenRect>& screens) {
  // With no screens known there is nothing to fit into.
  if (screens.empty()) return bounds;
  for (const ScreenRect& s : screens) {
    if (!showsTopEdge(bounds, above, s)) continue;
    // Unchanged when the window and the space above it fit this screen whole.
    if (bounds.width <= s.width && int64_t{bounds.height} + above <= s.height) return bounds;
    return fitInto(bounds, above, limits, s);
  }
  // The screen nearest to the middle of the top edge; the first of equally
  // near ones.
  const int64_t x = int64_t{bounds.left} + std::max(0, bounds.width) / 2;
  const int64_t y = int64_t{bounds.top} - above;
  const ScreenRect* best = nullptr;
  double bestDistance = 0;
  for (const ScreenRect& s : screens) {
    // Per-axis distance to the screen's nearest pixel, zero inside; e.g. x 2000 against a screen
    // spanning 0–1919 gives 81. Squares are compared, so no root is taken.
    const double dx = static_cast<double>(std::max<int64_t>({0, s.left - x, x - (right(s) - 1)}));
    const double dy = static_cast<double>(std::max<int64_t>({0, s.top - y, y - (bottom(s) - 1)}));
    const double distance = dx * dx + dy * dy;
    if (!best || distance < bestDistance) {
      best = &s;
      bestDistance = distance;
    }
  }
  return fitInto(bounds, above, limits, *best);
}

void keepOnScreen(Window& window) {
  std::vector<ScreenRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect a = screen->availableGeometry();
    screens.push_back({a.x(), a.y(), a.width(), a.height()});
  }
  const QWidget* top = window.widget();
  // The title height is the frame's extra height above the client area.
  int32_t title = top->geometry().top() - top->frameGeometry().top();
  // When the frame adds nothing above, the style's title bar height is used instead.
  if (title <= 0) title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int32_t above = window.view()->menuBarHeight() + title;
  const ScreenRect now{window.Left(), window.Top(), window.Width(), window.Height()};
  const ScreenRect fit = fitOnScreen(now, above, {window.MinWidth(), window.MinHeight()}, screens);
  // Setters run only for a real change.
  if (fit == now) return;
  window.setWidth(fit.width);
  window.setHeight(fit.height);
  window.setLeft(fit.left);
  window.setTop(fit.top);
}

}  // namespace platform
