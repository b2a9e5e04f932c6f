#pragma once
// Base of TextField and TextArea.
//
// The text is held as bytes and given back exactly as set until the user
// changes it: CR, tab, no-break space and bytes that are not valid UTF-8
// survive. A user's edit reaches the text as a change of a byte range,
// never as a copy of the widget's whole text.
#include "platform/ui/Control.h"

namespace platform {

class TextEdit : public Control {
 public:
  using Control::Control;

  const String& Text() const { return text_; }
  // Sets the text; a text different from the current one raises TextChange
  // once, after the change. Respects no LimitText: the program may set any
  // length.
  void setText(const String& text);
  // The same, taking the text over.
  void setText(String&& text);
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
  String text_;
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
