#pragma once
// Base of TextField and TextArea.
//
// The text is held as bytes and given back exactly as set until the user
// changes it: CR, tab, no-break space and bytes that are not valid UTF-8
// survive. A user's edit reaches the text as a change of a byte range,
// never as a copy of the widget's whole text.
//
// A text set by setTextView is not copied: the control refers into a buffer
// that it keeps alive until the text is set again or edited, so that many
// controls can show parts of one large buffer for the cost of a view each.
// Only setting or editing the text changes how it is held: reading it
// (Text, textView, showing it in a widget) never does.
#include <memory>
#include <string_view>

#include "platform/ui/Control.h"

namespace platform {

class TextEdit : public Control {
 public:
  explicit TextEdit(Kind kind) : Control(kind), text_() {}
  ~TextEdit() override;

  // A copy of the bytes.
  String Text() const { return String(textView()); }
  // The same bytes, not copied; valid until the text is next set or edited
  // (setText, setTextView, userEdit, copyDesignFrom), however often it is
  // read in between.
  std::string_view textView() const { return viewed_ ? view_.bytes : std::string_view(text_); }
  // Sets the text; a text different from the current one raises TextChange
  // once, after the change. Respects no LimitText: the program may set any
  // length.
  void setText(const String& text);
  // The same, taking the text over.
  void setText(String&& text);
  // The same, referring to `bytes`, which `keepAlive` keeps unchanged and
  // alive for as long as the control holds it.
  void setTextView(std::string_view bytes, std::shared_ptr<const void> keepAlive);
  // A user's edit: replaces `removedBytes` bytes at byte offset `start` by
  // `inserted`, then raises TextChange once. Cut to LimitText characters
  // when that is above 0. In a TextArea a CR that ends the text stays its
  // last byte: the edit is cut to end before it (a row read from a CR LF
  // file keeps its line end), and each LF inserted that no CR goes before
  // is written CR LF (the line breaks typed into such a row take the line
  // ends of its file).
  void userEdit(std::size_t start, std::size_t removedBytes, const String& inserted);

  Color TextColor() const { return textColor_; }
  void setTextColor(Color c);
  // The values below are design values: clones of one design share them
  // until one control sets its own (see Control).
  Color BackColor() const { return design().text.backColor; }
  void setBackColor(Color c);
  bool ReadOnly() const { return design().text.readOnly; }
  void setReadOnly(bool v);
  // Characters that a user's edit may leave; 0 means no limit.
  int32_t LimitText() const { return design().text.limitText; }
  void setLimitText(int32_t v);
  // 0 left, 1 left, 2 centre, 3 right.
  int32_t Alignment() const { return design().text.alignment; }
  void setAlignment(int32_t v);
  // False: Tab moves the focus and never types a tab.
  bool AcceptTabs() const { return design().text.acceptTabs; }
  void setAcceptTabs(bool v);
  bool Border() const { return design().text.border; }
  void setBorder(bool v);

  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;
  // Sets one of the shared text values; a change reaches the widget.
  template <class T>
  void setShared(T Design::TextValues::*member, T v) {
    if (design().text.*member == v) return;
    ownDesign().text.*member = v;
    changed(Look);
  }

  // Members in order of size, the small ones first: they fill the padding
  // after the base class's (see Control).
 private:
  // Rows are recoloured one by one: the text colour is the control's own.
  Color textColor_{0x000000};
  // Which member of the union below holds the text.
  bool viewed_ = false;
  struct SharedView {
    std::string_view bytes;
    std::shared_ptr<const void> keepAlive;
  };
  // The union takes the larger of the two: four words each with libstdc++;
  // with libc++ an owned text takes three, so a view costs one word more.
  union {
    String text_;
    SharedView view_;
  };
  void own(String&& text);
  void refer(std::string_view bytes, std::shared_ptr<const void> keepAlive);
};

class TextField : public TextEdit {
 public:
  TextField() : TextEdit(Kind::TextField) {}
};

class TextArea : public TextEdit {
 public:
  TextArea() : TextEdit(Kind::TextArea) {}
  // Design values, shared like those of TextEdit.
  bool Multiline() const { return design().text.multiline; }
  void setMultiline(bool v);
  bool ScrollbarVertical() const { return design().text.scrollbarVertical; }
  void setScrollbarVertical(bool v);
  double LineSpacing() const { return design().text.lineSpacing; }
  void setLineSpacing(double v);

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;
};

}  // namespace platform
