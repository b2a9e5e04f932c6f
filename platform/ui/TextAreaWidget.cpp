/*
 * Chooses a text area's wrap mode from its text. hasLongUnbrokenRun measures the runs between
 * line-break opportunities. A paste that would create a run over the limit switches the widget to
 * wrapping anywhere before the text goes in. Pasting takes plain text only, and does nothing in a
 * read-only widget or when the data offers no text.
 */
#include "platform/ui/TextAreaWidget.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>

namespace platform {

namespace {

bool isHangul(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F) || (u >= 0xA960 && u <= 0xA97F) ||
         (u >= 0xAC00 && u <= 0xD7FF);
}

QString pastedText(const QMimeData* source) {
  return source && source->hasText() ? source->text() : QString();
}

}  // namespace

bool hasLongUnbrokenRun(const QString& text, int limit) {
  if (text.size() <= limit) return false;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype runStart = 0;
  for (qsizetype at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
    // A boundary between two Hangul characters does not end the run, so such a run is measured
    // whole.
    if (at > 0 && at < text.size() && isHangul(text[at - 1]) && isHangul(text[at])) continue;
    if (at - runStart > limit) return true;
    runStart = at;
  }
  // The run after the last boundary taken counts too; a text no longer than limit never gets this
  // far.
  return text.size() - runStart > limit;
}

TextAreaWidget::TextAreaWidget(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TextAreaWidget::setWrapAnywhere(bool anywhere) {
  const QTextOption::WrapMode mode = anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (wordWrapMode() != mode) setWordWrapMode(mode);
}

void TextAreaWidget::keepLayouts() {
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    block.layout()->setCacheEnabled(true);
}

bool TextAreaWidget::canInsertFromMimeData(const QMimeData* source) const {
  return !isReadOnly() && !pastedText(source).isEmpty();
}

void TextAreaWidget::insertFromMimeData(const QMimeData* source) {
  const QString pasted = pastedText(source);
  if (isReadOnly() || pasted.isEmpty()) return;
  QTextCursor cursor = textCursor();
  // A cheap check first: when the document and the pasted text together cannot exceed the limit,
  // no run can, and the full scan is skipped.
  if (!wrapsAnywhere() && document()->characterCount() + pasted.size() > kLongestRunAtWords) {
    // The text as it will be: a long run may join pasted and kept text.
    QString after = document()->toRawText();
    after.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), pasted);
    if (hasLongUnbrokenRun(after, kLongestRunAtWords)) setWrapAnywhere(true);
  }
  cursor.insertText(pasted);
  setTextCursor(cursor);
  ensureCursorVisible();
}

}  // namespace platform
