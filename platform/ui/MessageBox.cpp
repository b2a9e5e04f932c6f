#include "platform/ui/MessageBox.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>

namespace platform {

namespace {

// At most this many lines are shown, however tall the screen, and each
// shown line at most this many characters.
constexpr int kMostLines = 40;
constexpr qsizetype kMostLineChars = 300;
const QString kCut = QStringLiteral("…");
// The longest run without a break opportunity that the details wrap at word
// boundaries.
constexpr qsizetype kLongestWordWrapped = 2000;

// The length of the longest run of characters without a blank or a line end.
qsizetype longestUnbrokenRun(const QString& text) {
  qsizetype longest = 0, run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

// The screen that a box without a parent opens on, as Qt's dialogs choose
// it: the one under the pointer, else the primary one.
QScreen* boxScreen() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  return screen ? screen : QGuiApplication::primaryScreen();
}

// The line as the box shows it: at most kMostLineChars characters, and no
// run without a blank wider than `width` pixels (which would make Qt widen
// the box to the whole screen and beyond its edge on a small one); a line
// cut short ends in kCut. Never cuts inside a surrogate pair.
QString shortLine(QStringView line, const QFontMetrics& metrics, int width) {
  qsizetype keep = std::min(line.size(), kMostLineChars);
  for (qsizetype runStart = 0, i = 0; i <= keep; ++i) {
    if (i < keep && !line[i].isSpace()) continue;
    if (i > runStart && metrics.horizontalAdvance(line.mid(runStart, i - runStart).toString()) > width) {
      const QString run = metrics.elidedText(line.mid(runStart, i - runStart).toString(), Qt::ElideRight, width);
      keep = runStart + std::max<qsizetype>(1, run.size() - 1);
      break;
    }
    runStart = i + 1;
  }
  if (keep == line.size()) return line.toString();
  if (line[keep - 1].isHighSurrogate()) --keep;
  return line.left(keep).toString() + kCut;
}

// The text the box shows: the whole message when it fits in `height`
// pixels of a label `width` pixels wide; else as many of its first lines as
// fit (at least one), each shortened, and a line of kCut when lines were
// left out. `cut` tells whether anything was left out.
QString shownText(const QString& message, const QFontMetrics& metrics, int width, int height, bool& cut) {
  const int flags = Qt::TextWordWrap | Qt::TextWrapAnywhere;
  QString shown;
  cut = false;
  int used = metrics.lineSpacing();  // room for the line of kCut
  qsizetype start = 0;
  for (int lines = 0;; ++lines) {
    const qsizetype end = message.indexOf(u'\n', start);
    const QStringView line = QStringView(message).mid(start, end < 0 ? -1 : end - start);
    const QString piece = shortLine(line, metrics, width);
    const int rows = piece.isEmpty() ? metrics.lineSpacing()
                                     : metrics.boundingRect(QRect(0, 0, width, 1 << 24), flags, piece).height();
    if (lines > 0 && (lines == kMostLines || used + rows > height)) break;
    if (lines > 0) shown += u'\n';
    shown += piece;
    used += rows;
    cut = cut || piece.size() != line.size();
    if (end < 0) return cut ? shown : message;
    start = end + 1;
  }
  cut = true;
  return shown + u'\n' + kCut;
}

// Gives the box the message, fitted to the screen it will open on: the
// shown text takes at most half the screen's height, measured at the
// narrowest width that Qt gives a message box's text, so that the buttons
// and the details, once opened, still fit.
void setFittedText(QMessageBox& box, const String& message) {
  const QString text = QString::fromUtf8(message);
  box.setTextFormat(Qt::PlainText);
  const QRect area = boxScreen() ? boxScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
  const int width = std::max(100, std::min(area.width() / 2, 500) - 80);
  bool cut = false;
  const QString shown = shownText(text, QFontMetrics(box.font()), width, area.height() / 2, cut);
  box.setText(shown);
  if (!cut) return;
  box.setDetailedText(text);
  // Qt lays a long run without a break opportunity out in time that grows
  // with the square of its length when it may wrap only at word
  // boundaries; such a message wraps anywhere.
  if (longestUnbrokenRun(text) > kLongestWordWrapped)
    if (auto* details = box.findChild<QTextEdit*>()) details->setWordWrapMode(QTextOption::WrapAnywhere);
}

}  // namespace

void showMessageBox(const String& message) {
  QMessageBox box;
  setFittedText(box, message);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

Interaction::SaveAnswer askSaveBox(const String& message) {
  QMessageBox box;
  box.setIcon(QMessageBox::Warning);
  setFittedText(box, message);
  box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return Interaction::SaveAnswer::Save;
    case QMessageBox::Discard: return Interaction::SaveAnswer::Discard;
    default: return Interaction::SaveAnswer::Cancel;
  }
}

}  // namespace platform
