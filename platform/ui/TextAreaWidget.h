#pragma once
// The Qt widget of a TextArea: a QPlainTextEdit that pastes, drops and
// middle-click pastes plain text only, and nothing at all when the data
// offered holds no text (an empty clipboard, or one that no program owns:
// the X server then offers data of no format, which Qt's own paste does not
// survive).
#include <QPlainTextEdit>

namespace platform {

class TextAreaWidget : public QPlainTextEdit {
 public:
  explicit TextAreaWidget(QWidget* parent);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace platform
