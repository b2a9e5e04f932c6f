#pragma once
// The review window: the matching lines grouped by file, one editable row
// per line, "Replace All", "Save changes" with the hand-off to the TeX
// editor, scrolling, resizing, and storing its placement when it closes.
//
// At most one is open. Every access goes through instance(), which finds the
// open window by its class's registered name, "Window2.Window2", or makes
// one; nothing keeps a reference between accesses. Its Open event builds the
// rows from Module1's shared values, so the first access must come after the
// matches are collected.
//
// Handlers read controls, call the widget-free logic beside this class
// (Rows.h, RowTable.h, Saving.h, Placement.h), and write controls. An
// exception that escapes a handler is reported by the platform and the run
// goes on. The class's members are defined by concern: the class and its
// controls in Window2.cpp, the rows in Window2Rows.cpp, saving in
// Window2Saving.cpp, scrolling and closing in Window2Placement.cpp.
//
// The controls keep their design names; what each is on screen:
//   Canvas1          the area that holds everything but the scroll bar and
//                    scrolls by moving
//   Rectangle1       the pale yellow panel behind the search controls
//   Label1           the caption "Search for"
//   TextField3       the "Search for" field: the search text
//   Label2           the caption "Replace with"
//   TextField4       the "Replace with" field
//   CheckBox1        "Ignore case in 'Search for'"
//   PushButton1      "Replace All"
//   PushButton2      "Save changes"
//   ScrollBar1       the scroll bar at the window's right edge
//   TextField1(k)    file group k's header: its file's name
//   CheckBox3(k)     file group k's "No changes to this file" box
//   TextField2(i)    row i's line number, red when the row is changed
//   TextArea1(i)     row i's text, editable
//   CheckBox4(i)     row i's "No" box: leave this line unchanged
//   Label3(i)        the caption "changes" under row i's "No" box
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/Result.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/Window.h"
#include "window/RowTable.h"

class Window2 : public platform::Window {
 public:
  explicit Window2(const platform::WindowClass* windowClass);
  ~Window2() override;

  // The accessor of the one window (Window2.Window2): the open window of
  // this class, made first when none is open. Never nil. (C++ forbids a
  // member named like its class, hence the name.)
  static Window2* instance();

  // The class table (registered as "Window2", found by "Window2.Window2").
  static std::shared_ptr<const platform::WindowClass> classData();
  // Registers the class table of Window2.
  static void registerClass();
  // The builders of the class tables of Window2, then of its six control
  // sets, in the order the entry sequence runs them.
  static std::vector<std::function<void()>> classInitializers();

  // Properties, written only while the display is built.
  // The index of the last match row, not a count: the rows are 0 to
  // num_items, so one row and no row both leave it 0.
  int32_t num_items = 0;
  std::vector<int32_t> fileforitem;  // per row, its file group
  // The index of the last file group, not a count, like num_items.
  int32_t lastindex = 0;
  // Per group, its first row and its number of rows.
  std::vector<int32_t> strtndx;
  std::vector<int32_t> linecount;
  bool activated = false;  // change tracking is on

  // The row table; empty until the display is built.
  const RowTable& rowTable() const { return table_; }

  // Operations, in table order.
  void Layout();
  void CreateControls();
  void createControls0();
  platform::Canvas* Canvas1() const;
  platform::TextField* TextField1(int32_t index) const;
  platform::TextField* TextField2(int32_t index) const;
  platform::TextArea* TextArea1(int32_t index) const;
  platform::CheckBox* CheckBox3(int32_t index) const;
  platform::CheckBox* CheckBox4(int32_t index) const;
  platform::Label* Label3(int32_t index) const;
  platform::Rectangle* Rectangle1() const;
  platform::Label* Label2() const;
  platform::Label* Label1() const;
  platform::TextField* TextField3() const;
  platform::TextField* TextField4() const;
  platform::CheckBox* CheckBox1() const;
  platform::PushButton* PushButton1() const;
  platform::PushButton* PushButton2() const;
  platform::ScrollBar* ScrollBar1() const;
  void TextArea1_TextChange(platform::TextArea& sender);
  void TextField3_TextChange(platform::TextField& sender);
  void TextField4_TextChange(platform::TextField& sender);
  void PushButton1_Action(platform::PushButton& sender);
  void PushButton2_Action(platform::PushButton& sender);
  void ScrollBar1_ValueChanged(platform::ScrollBar& sender);
  void Event_Open();
  void Event_Resized();
  void Event_Resizing();
  // Asks before unsaved rows are dropped, counting the files by what they
  // are, not by their groups or names: Save runs "Save changes" and closes
  // once every chosen file was written, and keeps the window open (gives
  // true) when any was not; Discard closes; Cancel keeps the window open.
  // Asks nothing when nothing is unsaved.
  bool CancelClose();
  void Event_Close();

 private:
  // The colour of a row's line number: changed, or as its file holds it.
  static constexpr platform::Color kChangedColor{0xFF0000};
  static constexpr platform::Color kUnchangedColor{0x000000};

  // The scroll bar takes the window's height, and its range follows that
  // height and the canvas's; a page is the window's height and a line of
  // the wheel one row.
  void fitScrollBar(int32_t height);
  // The file groups that "Save changes" would write: not excluded, with a
  // changed row that is not excluded. In group order. Takes the boxes' ticks
  // into the row table first.
  std::vector<int32_t> unsavedGroups();
  // Reads a group's file (`item`, named `path` in messages) and puts `rows`
  // in: the content to write, or the sentence that tells the user why the
  // file is not saved. Module1's lines become the file's lines, as they
  // will be written, or as read when the merge is refused.
  platform::Result<std::shared_ptr<const platform::String>> mergeGroup(const platform::String& path,
                                                                       const platform::FolderItemPtr& item,
                                                                       const std::vector<int32_t>& rows);
  // "Save changes": writes the chosen groups' files, tells each failure,
  // and hands the files written to the editor. Gives whether every chosen
  // file was written (true when none was chosen).
  bool saveChanges();
  // A group's file holds `rows` now: the row table, the line numbers, their
  // colours and the texts of the other rows that show a written line
  // follow; a row that `stillToWrite` names keeps its text.
  void noteGroupWritten(const std::vector<int32_t>& rows, const RowTable::StillToWrite& stillToWrite);
  // Takes the ticks of the "No" boxes into the row table, as the user sees
  // them now.
  void readExclusions();

  // The rows and groups, built with the display (see RowTable).
  RowTable table_;
  // Per row and per group, the controls that show it, by index: the sets'
  // own member lists.
  platform::SetMembers<platform::TextField> rowNumbers_;
  platform::SetMembers<platform::TextArea> rowTexts_;
  platform::SetMembers<platform::CheckBox> rowBoxes_;
  platform::SetMembers<platform::CheckBox> groupBoxes_;
};
