/*
 * Holds a control's text in one union, either as an owned String or as a view into a buffer kept
 * alive by a shared pointer; viewed_ names the live member. own and refer switch between the two
 * by destroying one member and constructing the other in place. setText, setTextView and userEdit
 * compare with the current bytes and raise TextChange only after a real change. userEdit first
 * fits a user's edit to a final CR and to LimitText.
 */
#include "platform/ui/TextEdit.h"

#include <new>

namespace platform {

namespace {

// `s` with every LF that no CR goes before written as CR LF.
String withCrLf(const String& s) {
  String out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Example: "a\nb\r\nc" becomes "a\r\nb\r\nc"; an LF that already follows a CR is left alone.
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) out += '\r';
    out += s[i];
  }
  return out;
}

}  // namespace

TextEdit::~TextEdit() {
  // Only the member that viewed_ names was constructed, so only that one is destroyed.
  if (viewed_) view_.~SharedView();
  else text_.~String();
}

void TextEdit::own(String&& text) {
  if (viewed_) {
    view_.~SharedView();
    ::new (&text_) String(std::move(text));
    viewed_ = false;
  } else {
    text_ = std::move(text);
  }
}

void TextEdit::refer(std::string_view bytes, std::shared_ptr<const void> keepAlive) {
  if (viewed_) {
    view_ = SharedView{bytes, std::move(keepAlive)};
  } else {
    text_.~String();
    ::new (&view_) SharedView{bytes, std::move(keepAlive)};
    viewed_ = true;
  }
}

void TextEdit::setText(const String& text) {
  if (text == textView()) return;
  own(String(text));
  changed(Content);
  raise(ControlEvent::TextChange);
}

void TextEdit::setText(String&& text) {
  if (text == textView()) return;
  own(std::move(text));
  changed(Content);
  raise(ControlEvent::TextChange);
}

void TextEdit::setTextView(std::string_view bytes, std::shared_ptr<const void> keepAlive) {
  // Compared before refer, which may drop the last owner of the old buffer and leave the old view
  // dangling; an equal text is still taken as the new view.
  const bool same = bytes == textView();
  refer(bytes, std::move(keepAlive));
  if (same) return;
  changed(Content);
  raise(ControlEvent::TextChange);
}

void TextEdit::userEdit(std::size_t start, std::size_t removedBytes, const String& inserted) {
  const std::string_view text = textView();
  // A CR that ends a text area's text is out of reach of every edit.
  const bool finalCr = kind() == Kind::TextArea && !text.empty() && text.back() == '\r';
  // Example: in a text area holding "ab\r", 2 bytes are editable, so start 5 becomes 2 and any
  // removal there becomes 0.
  const std::size_t editable = finalCr ? text.size() - 1 : text.size();
  start = std::min(start, editable);
  removedBytes = std::min(removedBytes, editable - start);
  String insert = finalCr && inserted.find('\n') != String::npos ? withCrLf(inserted) : inserted;
  if (LimitText() > 0) {
    // kept is the number of characters, as Len counts them, left after the removal; room is how
    // many the insert may add, and it is 0 once the limit is reached.
    const std::size_t kept = static_cast<std::size_t>(Len(text) - Len(text.substr(start, removedBytes)));
    const std::size_t room = kept >= static_cast<std::size_t>(LimitText()) ? 0 : LimitText() - kept;
    std::size_t cut = platform::Left(insert, static_cast<int32_t>(room)).size();
    // A CR LF is kept whole or not at all.
    if (cut > 0 && cut < insert.size() && insert[cut - 1] == '\r' && insert[cut] == '\n') --cut;
    insert.resize(cut);
  }
  if (insert.empty() && removedBytes == 0) return;
  // Replacing bytes with the same bytes changes nothing and raises nothing.
  if (text.compare(start, removedBytes, insert) == 0) return;
  // An edit that changes nothing leaves a text held as a view as it is.
  if (viewed_) own(String(text));
  text_.replace(start, removedBytes, insert);
  changed(Content);
  raise(ControlEvent::TextChange);
}

void TextEdit::setTextColor(Color c) {
  if (c == textColor_) return;
  textColor_ = c;
  changed(Look);
}

// Each setter goes through setShared, which takes the control's own copy of the design only on a
// real change, and then marks the look changed.
void TextEdit::setBackColor(Color c) { setShared(&Design::TextValues::backColor, c); }
void TextEdit::setReadOnly(bool v) { setShared(&Design::TextValues::readOnly, v); }
void TextEdit::setLimitText(int32_t v) { setShared(&Design::TextValues::limitText, v); }
void TextEdit::setAlignment(int32_t v) { setShared(&Design::TextValues::alignment, v); }
void TextEdit::setAcceptTabs(bool v) { setShared(&Design::TextValues::acceptTabs, v); }
void TextEdit::setBorder(bool v) { setShared(&Design::TextValues::border, v); }
void TextArea::setMultiline(bool v) { setShared(&Design::TextValues::multiline, v); }
void TextArea::setScrollbarVertical(bool v) { setShared(&Design::TextValues::scrollbarVertical, v); }
void TextArea::setLineSpacing(double v) { setShared(&Design::TextValues::lineSpacing, v); }

bool TextEdit::apply(PropertyId id, const PropertyValue& v) {
  switch (id) {
    case PropertyId::Text: setText(toString(v)); return true;
    case PropertyId::TextColor: setTextColor(toColor(v)); return true;
    case PropertyId::BackColor: setBackColor(toColor(v)); return true;
    case PropertyId::ReadOnly: setReadOnly(toBool(v)); return true;
    case PropertyId::LimitText: setLimitText(toInt32(v)); return true;
    case PropertyId::AcceptTabs: setAcceptTabs(toBool(v)); return true;
    case PropertyId::Alignment: setAlignment(toInt32(v)); return true;
    case PropertyId::Border: setBorder(toBool(v)); return true;
    default: return Control::apply(id, v);
  }
}

void TextEdit::copyDesignFrom(const Control& other) {
  if (other.kind() == Kind::TextField || other.kind() == Kind::TextArea) {
    const auto* o = static_cast<const TextEdit*>(&other);
    // A viewed text stays a view: both controls share the buffer and its keepAlive, and the bytes
    // are not copied.
    if (o->viewed_) refer(o->view_.bytes, o->view_.keepAlive);
    else own(String(o->text_));
    textColor_ = o->textColor_;
  }
  Control::copyDesignFrom(other);
}

bool TextArea::apply(PropertyId id, const PropertyValue& v) {
  switch (id) {
    case PropertyId::LineSpacing: setLineSpacing(toDouble(v)); return true;
    case PropertyId::Multiline: setMultiline(toBool(v)); return true;
    case PropertyId::ScrollbarVertical: setScrollbarVertical(toBool(v)); return true;
    default: return TextEdit::apply(id, v);
  }
}

}  // namespace platform
