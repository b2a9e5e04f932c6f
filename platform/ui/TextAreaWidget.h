#pragma once
// The Qt widget of a TextArea: a QPlainTextEdit that
// - pastes, drops and middle-click pastes plain text only, and nothing at
//   all when the data offered holds no text (an empty clipboard, or one
//   that no program owns: the X server then offers data of no format, which
//   Qt's own paste does not survive);
// - wraps at word boundaries, except a text that holds a run of more than
//   kLongestRunAtWords characters without a line-break opportunity, which
//   it wraps anywhere: Qt lays such a run out at word boundaries in time
//   that grows with the square of its length (a million letters take half
//   a minute), and anywhere in linear time.
// The wrap mode follows the text that the program puts in (showText) and
// what is pasted; a long run typed key by key does not change it.
// Each paragraph that the program puts in keeps its layout between
// changes: moving the caret and painting it then reuse the layout instead
// of analysing the whole paragraph again, which in a paragraph of a million
// characters takes as long as laying it out. The cost is the memory of that
// layout, some tens of bytes per character, for as long as the widget shows
// the paragraph.
#include <QPlainTextEdit>

namespace platform {

// Whether `text` holds more than `limit` characters in a row between two
// line-break opportunities, as Qt's line breaker finds them (a run of
// Hangul counts as unbroken: Qt breaks Korean text at blanks only).
bool hasLongUnbrokenRun(const QString& text, int limit);

class TextAreaWidget : public QPlainTextEdit {
 public:
  static constexpr int kLongestRunAtWords = 4000;

  explicit TextAreaWidget(QWidget* parent);

  // Runs `change`, which puts `text` into the document, with the wrap mode
  // that `text` needs. A switch of the mode lays the document out again: the
  // switch to wrapping anywhere comes before the change and the switch back
  // after it, so that neither the old text nor the new one is laid out at
  // word boundaries while it holds a long run.
  template <class Change>
  void showText(const QString& text, Change&& change) {
    const bool anywhere = hasLongUnbrokenRun(text, kLongestRunAtWords);
    if (anywhere) setWrapAnywhere(true);
    change();
    if (!anywhere) setWrapAnywhere(false);
    keepLayouts();
  }
  bool wrapsAnywhere() const { return wordWrapMode() == QTextOption::WrapAnywhere; }

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void setWrapAnywhere(bool anywhere);
  void keepLayouts();
};

}  // namespace platform
