/*
 * Builds the review window's design as plain data: one property list for the window and one
 * ControlDesign per control, returned by reference from function-local statics that are made on
 * first call. Each control's list is assembled by Cat from small pieces (placement and locks, text
 * look, data binding, kind-specific values, parent), so a control's entries follow that piece
 * order. Controls parented to "Canvas1" scroll with the canvas; Canvas1 and ScrollBar1 have an
 * empty parent and stay put. designValues looks a list up by control name for callers that make
 * controls later.
 */
#include "window/Window2Layout.h"

#include <initializer_list>

#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/runtime/NilObjectException.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/Window.h"

using platform::Color;
using platform::PropertyList;
using platform::String;

namespace {

// Bit flags for the edges a control is locked to; Place turns each bit into its own Lock property,
// so L | T | R gives LockLeft, LockTop and LockRight true and LockBottom false.
enum Lock : unsigned { L = 1, T = 2, R = 4, B = 8 };
// Passed as tabStop to leave out the TabStop entry altogether; any other value becomes TabStop
// true or false by whether it is nonzero.
constexpr int kNoTabStop = -1;
// Passed as index for a control that is not in a set; Place then writes no Index entry.
constexpr int32_t kNoIndex = -1;

// Joins the lists in the order given and keeps every entry; nothing is merged or deduplicated.
PropertyList Cat(std::initializer_list<PropertyList> parts) {
  PropertyList all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Name, index, geometry, locks, tab order and the values every control has.
PropertyList Place(const char* name, int32_t index, int32_t left, int32_t top, int32_t width, int32_t height,
                   unsigned locks, int32_t tabIndex, int tabStop) {
  // Name comes first and Index, when present, right after it.
  PropertyList p{{"Name", String(name)}};
  // The six set members here get index 0; the other controls get no Index at all.
  if (index != kNoIndex) p.push_back({"Index", index});
  PropertyList rest{{"Left", left},
                    {"Top", top},
                    {"Width", width},
                    {"Height", height},
                    {"LockLeft", (locks & L) != 0},
                    {"LockTop", (locks & T) != 0},
                    {"LockRight", (locks & R) != 0},
                    {"LockBottom", (locks & B) != 0},
                    {"TabIndex", tabIndex}};
  // The labels and Rectangle1 pass kNoTabStop and so carry no TabStop; the other callers pass
  // true, which arrives as 1 and gives TabStop true.
  if (tabStop != kNoTabStop) rest.push_back({"TabStop", tabStop != 0});
  // These five values are the same for every control that goes through Place.
  rest.insert(rest.end(), {{"Visible", true},
                           {"Enabled", true},
                           {"AutoDeactivate", true},
                           {"HelpTag", String()},
                           {"TabPanelIndex", int32_t{0}}});
  // The name and index part is kept first, before geometry.
  return Cat({p, rest});
}

// An empty name parents the control to the window itself rather than to the canvas.
PropertyList Parent(const char* parent) { return {{"InitialParent", String(parent)}}; }

// Shared by every control that shows text, push buttons included.
const PropertyList kTextLook{
    {"TextFont", String("System")}, {"Bold", false}, {"Italic", false}, {"Underline", false}};
// Both values empty; push buttons are built without this piece.
const PropertyList kDataBinding{{"DataSource", String()}, {"DataField", String()}};

// Common to the one-line fields and the text area; each starts with empty text, and only the
// caller decides colour, read-only, alignment and spell checking.
PropertyList TextEditValues(Color color, bool readOnly, int32_t alignment, bool spelling) {
  return {{"Text", String()},
          {"TextColor", color},
          {"ReadOnly", readOnly},
          {"Alignment", alignment},
          {"AutomaticallyCheckSpelling", spelling},
          {"BackColor", Color{0xFFFFFF}},
          {"Border", true},
          {"UseFocusRing", true},
          {"Format", String()},
          {"Mask", String()},
          {"LimitText", int32_t{0}},
          {"AcceptTabs", false}};
}
// Appended only for the one-line fields, after the shared text-edit values.
const PropertyList kFieldOnly{{"Password", false}, {"CueText", String()}};
// Appended only for TextArea1: multiline with a vertical scroll bar and no horizontal one.
const PropertyList kAreaOnly{{"Multiline", true},
                             {"ScrollbarHorizontal", false},
                             {"ScrollbarVertical", true},
                             {"Styled", false},
                             {"HideSelection", true}};

// Every check box starts unticked; only the caption differs.
PropertyList CheckBoxValues(const char* caption) {
  return {{"State", int32_t{0}}, {"Value", false}, {"Caption", String(caption)}};
}
// Labels start with black text and their fixed caption.
PropertyList LabelValues(const char* text) {
  return {{"TextAlign", int32_t{0}}, {"TextColor", Color{0x000000}}, {"Multiline", false},
          {"Selectable", false},     {"Transparent", false},           {"Text", String(text)}};
}
// Neither button is the default or cancel button.
PropertyList PushButtonValues(const char* caption) {
  return {{"Default", false}, {"Cancel", false}, {"ButtonStyle", int32_t{0}}, {"Caption", String(caption)}};
}

// Spell checking is always off for fields; only TextArea1 turns it on. Every field built here is a
// child of Canvas1.
PropertyList TextFieldDesign(PropertyList place, Color color, bool readOnly, int32_t alignment) {
  return Cat({place, kTextLook, kDataBinding, TextEditValues(color, readOnly, alignment, false), kFieldOnly,
              Parent("Canvas1")});
}
// Check boxes get the text look and data binding, then their state and caption.
PropertyList CheckBoxDesign(PropertyList place, const char* caption) {
  return Cat({place, kTextLook, kDataBinding, CheckBoxValues(caption), Parent("Canvas1")});
}
// Labels are assembled like check boxes, with label values in place of check-box values.
PropertyList LabelDesign(PropertyList place, const char* text) {
  return Cat({place, kTextLook, kDataBinding, LabelValues(text), Parent("Canvas1")});
}
// Push buttons omit the data-binding piece.
PropertyList PushButtonDesign(PropertyList place, const char* caption) {
  return Cat({place, kTextLook, PushButtonValues(caption), Parent("Canvas1")});
}

// The maker for controls outside a set; set members get a nil maker and are made through their
// sets.
template <class T>
platform::Control* Make(platform::Window& window) {
  return window.newControl<T>();
}

// Used for row text, row numbers and the rectangle's border.
const Color kBlack{0x000000};

}  // namespace

namespace layout {

// Built once on first call; the reference stays valid for the rest of the run. The window opens at
// 972 by 834 and cannot be resized below 700 by 500.
const PropertyList& windowValues() {
  static const PropertyList values{{"Placement", int32_t{0}},
                                   {"Width", int32_t{972}},
                                   {"Height", int32_t{834}},
                                   {"MinWidth", int32_t{700}},
                                   {"MinHeight", int32_t{500}},
                                   {"MaxWidth", int32_t{32000}},
                                   {"MaxHeight", int32_t{32000}},
                                   {"Frame", int32_t{0}},
                                   {"Composite", false},
                                   {"HasBackColor", false},
                                   {"BackColor", Color{0xFFFFFF}},
                                   {"Title", String("Review and Replace Matches")},
                                   {"Visible", true},
                                   {"FullScreen", false},
                                   {"MenuBarVisible", true},
                                   {"CloseButton", true},
                                   {"Resizeable", true},
                                   {"LiveResize", true},
                                   {"MaximizeButton", true},
                                   {"MinimizeButton", true},
                                   {"FullScreenButton", false},
                                   {"MacProcID", int32_t{0}}};
  return values;
}

// The order here is creation order. Row 0's controls sit at fixed tops (number and text at 126,
// "No" box at 149, caption at 168), which is the row that Event_Open fills first; later rows are
// placed from the display plan. Canvas1 starts 238 high and Event_Open grows it by the plan's
// amount. ScrollBar1's page and line steps are design values only; fitScrollBar replaces them with
// the window's height and the row pitch.
const std::vector<ControlDesign>& controls() {
  static const std::vector<ControlDesign> controls{
      {"Canvas1", &Make<platform::Canvas>, false,
       Cat({Place("Canvas1", kNoIndex, 0, 0, 959, 238, L | T | R, 15, true),
            {{"UseFocusRing", true},
             {"AcceptFocus", false},
             {"AcceptTabs", false},
             {"DoubleBuffer", false},
             {"EraseBackground", true},
             {"Transparent", true}},
            Parent("")})},
      {"TextField1", nullptr, true,
       TextFieldDesign(Place("TextField1", 0, 7, 100, 278, 22, L | T, 5, true), Color{0x08038B}, true, 0)},
      {"TextField2", nullptr, true,
       TextFieldDesign(Place("TextField2", 0, 15, 126, 44, 22, L | T, 4, true), kBlack, true, 3)},
      {"TextArea1", nullptr, true,
       Cat({Place("TextArea1", 0, 63, 126, 888, 66, L | T | R, 3, true), kTextLook, kDataBinding,
            TextEditValues(kBlack, false, 0, true), kAreaOnly, Parent("Canvas1")})},
      {"CheckBox3", nullptr, true,
       CheckBoxDesign(Place("CheckBox3", 0, 303, 101, 166, 20, L | T, 10, true), "No changes to this file")},
      {"CheckBox4", nullptr, true,
       CheckBoxDesign(Place("CheckBox4", 0, 12, 149, 42, 17, L | T, 11, true), "No")},
      {"Label3", nullptr, true,
       LabelDesign(Place("Label3", 0, 8, 168, 51, 20, L | T, 12, kNoTabStop), "changes")},
      {"Rectangle1", &Make<platform::Rectangle>, false,
       Cat({Place("Rectangle1", kNoIndex, 3, 3, 953, 87, L | T | R, 13, kNoTabStop),
            {{"FillColor", Color{0xFFF7D7}},
             {"BorderWidth", int32_t{1}},
             {"TopLeftColor", kBlack},
             {"BottomRightColor", kBlack}},
            Parent("Canvas1")})},
      {"Label2", &Make<platform::Label>, true,
       LabelDesign(Place("Label2", kNoIndex, 12, 37, 84, 20, L | T, 7, kNoTabStop), "Replace with")},
      {"Label1", &Make<platform::Label>, true,
       LabelDesign(Place("Label1", kNoIndex, 12, 8, 85, 20, L | T, 6, kNoTabStop), "Search for")},
      {"TextField3", &Make<platform::TextField>, true,
       TextFieldDesign(Place("TextField3", kNoIndex, 109, 7, 294, 22, L | T, 0, true), kBlack, false, 0)},
      {"TextField4", &Make<platform::TextField>, true,
       TextFieldDesign(Place("TextField4", kNoIndex, 109, 35, 294, 22, L | T, 2, true), kBlack, false, 0)},
      {"CheckBox1", &Make<platform::CheckBox>, true,
       CheckBoxDesign(Place("CheckBox1", kNoIndex, 420, 8, 193, 20, L | T, 1, true), "Ignore case in 'Search for'")},
      {"PushButton1", &Make<platform::PushButton>, true,
       PushButtonDesign(Place("PushButton1", kNoIndex, 420, 34, 110, 20, L | T, 8, true), "Replace All")},
      {"PushButton2", &Make<platform::PushButton>, true,
       PushButtonDesign(Place("PushButton2", kNoIndex, 420, 62, 110, 20, L | T, 9, true), "Save changes")},
      {"ScrollBar1", &Make<platform::ScrollBar>, false,
       Cat({Place("ScrollBar1", kNoIndex, 957, 0, 15, 854, T | R | B, 11, true),
            {{"Minimum", int32_t{0}},
             {"Value", int32_t{0}},
             {"Maximum", int32_t{100}},
             {"LineStep", int32_t{12}},
             {"PageStep", int32_t{700}},
             {"LiveScroll", true},
             {"AcceptFocus", true}},
            Parent("")})},
  };
  // The same static vector on every call, so callers may keep references into it.
  return controls;
}

// A linear search by exact name over the sixteen entries.
const PropertyList& designValues(const char* name) {
  for (const auto& c : controls())
    if (String(c.name) == name) return c.values;
  // Reached only for a name that is not in the list.
  throw platform::NilObjectException(String("no control ") + name + " in the layout");
}

}  // namespace layout
