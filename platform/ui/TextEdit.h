#pragma once
// Base of TextField and TextArea.
//
// The text is held as bytes and given back exactly as set until the user
// changes it: CR, tab, no-break space and bytes that are not valid UTF-8
// survive. A user's edit reaches the text as a change of a byte range,
// never as a copy of the widget's whole text.
//
// A text set by setTextView is not copied: the control refers into a buffer
// that it keeps alive until the text is set again or edited. The first
// call of Text() copies it into the control (textView never does), so
// that many controls can show parts of one large buffer for the cost of a
// view each.
#include <memory>
#include <string_view>

#include "platform/ui/Control.h"

namespace platform {

class TextEdit : public Control {
 public:
  explicit TextEdit(Kind kind) : Control(kind), text_() {}
  ~TextEdit() override;

  // The bytes; a text held as a view is copied into the control first.
  const String& Text() const;
  // The same bytes, never copied; valid until the text changes.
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
  // file keeps its line end).
  void userEdit(std::size_t start, std::size_t removedBytes, const String& inserted);

  Color TextColor() const { return textColor_; }
  void setTextColor(Color c);
  Color BackColor() const { return backColor_; }
  void setBackColor(Color c);
  bool ReadOnly() const { return readOnly_; }
  void setReadOnly(bool v);

  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;

  // Members in order of size, the small ones first: they fill the padding
  // after the base class's (see Control).
 private:
  Color textColor_{0x000000};
  Color backColor_{0xFFFFFF};

 public:
  // Characters; 0 means no limit.
  int32_t LimitText = 0;
  // 0 left, 1 left, 2 centre, 3 right.
  int32_t Alignment = 0;
  // False: Tab moves the focus and never types a tab.
  bool AcceptTabs = false;
  bool Border = true;

 private:
  bool readOnly_ = false;
  // Which member of the union below holds the text. Text() turns a view
  // into an owned text, hence mutable.
  mutable bool viewed_ = false;
  struct SharedView {
    std::string_view bytes;
    std::shared_ptr<const void> keepAlive;
  };
  static_assert(sizeof(SharedView) <= sizeof(String), "a view costs no more than an owned text");
  union {
    mutable String text_;
    mutable SharedView view_;
  };
  void own(String&& text) const;
  void refer(std::string_view bytes, std::shared_ptr<const void> keepAlive) const;
};

class TextField : public TextEdit {
 public:
  TextField() : TextEdit(Kind::TextField) {}
};

class TextArea : public TextEdit {
 public:
  TextArea() : TextEdit(Kind::TextArea) {}
  bool Multiline = true;
  bool ScrollbarVertical = true;
  double LineSpacing = 1.0;
  void copyDesignFrom(const Control& other) override;

 protected:
  bool apply(PropertyId id, const PropertyValue& v) override;
};

}  // namespace platform
