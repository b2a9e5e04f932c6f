#include "platform/ui/TextAreaWidget.h"

#include <QMimeData>
#include <QTextCursor>

namespace platform {

namespace {

QString pastedText(const QMimeData* source) {
  return source && source->hasText() ? source->text() : QString();
}

}  // namespace

TextAreaWidget::TextAreaWidget(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool TextAreaWidget::canInsertFromMimeData(const QMimeData* source) const {
  return !isReadOnly() && !pastedText(source).isEmpty();
}

void TextAreaWidget::insertFromMimeData(const QMimeData* source) {
  const QString pasted = pastedText(source);
  if (isReadOnly() || pasted.isEmpty()) return;
  QTextCursor cursor = textCursor();
  cursor.insertText(pasted);
  setTextCursor(cursor);
  ensureCursorVisible();
}

}  // namespace platform
