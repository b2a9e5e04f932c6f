#include "window/Window2.h"

#include "platform/runtime/ClassRegistry.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/IOException.h"
#include "platform/ui/Interaction.h"
#include "platform/text/Lists.h"
#include "platform/runtime/NilObjectException.h"
#include "platform/process/Shell.h"
#include "platform/files/TextInputStream.h"
#include "platform/files/TextOutputStream.h"
#include "startup/Module1.h"
#include "window/ClosePlacement.h"
#include "window/DisplayPlan.h"
#include "window/HandOffCommand.h"
#include "window/MatchLine.h"
#include "window/ReplaceWalk.h"
#include "window/RowTable.h"
#include "window/SavePath.h"
#include "window/ScrollRange.h"
#include "window/Window2CheckBox3.h"
#include "window/Window2CheckBox4.h"
#include "window/Window2Label3.h"
#include "window/Window2Layout.h"
#include "window/Window2TextArea1.h"
#include "window/Window2TextField1.h"
#include "window/Window2TextField2.h"

using platform::Color;
using platform::String;

namespace {

constexpr Color kRed{0xFF0000};
constexpr Color kBlack{0x000000};

// The layout's hookups: control, event, and the handler called on the window.
struct Hookup {
  const char* control;
  platform::ControlEvent event;
  void (*call)(Window2&, platform::Control&);
};

const Hookup kHookups[] = {
    {"TextArea1", platform::ControlEvent::TextChange,
     [](Window2& w, platform::Control& c) { w.TextArea1_TextChange(static_cast<platform::TextArea&>(c)); }},
    {"TextField3", platform::ControlEvent::TextChange,
     [](Window2& w, platform::Control& c) { w.TextField3_TextChange(static_cast<platform::TextField&>(c)); }},
    {"TextField4", platform::ControlEvent::TextChange,
     [](Window2& w, platform::Control& c) { w.TextField4_TextChange(static_cast<platform::TextField&>(c)); }},
    {"PushButton1", platform::ControlEvent::Action,
     [](Window2& w, platform::Control& c) { w.PushButton1_Action(static_cast<platform::PushButton&>(c)); }},
    {"PushButton2", platform::ControlEvent::Action,
     [](Window2& w, platform::Control& c) { w.PushButton2_Action(static_cast<platform::PushButton&>(c)); }},
    {"ScrollBar1", platform::ControlEvent::ValueChanged,
     [](Window2& w, platform::Control& c) { w.ScrollBar1_ValueChanged(static_cast<platform::ScrollBar&>(c)); }},
};

// The 0-based line index that a line-number text names.
int32_t LineIndex(const String& lineNumber) { return platform::CInt32(platform::Val(lineNumber) - 1.0); }

}  // namespace

Window2::Window2(const platform::ClassTable* classTable) : platform::Window(classTable) {}

Window2::~Window2() = default;

Window2* Window2::instance() {
  if (!platform::ClassRegistry::lookup("Window2")) registerClass();
  return static_cast<Window2*>(platform::Window::implicitInstance("Window2"));
}

std::shared_ptr<const platform::ClassTable> Window2::classData() {
  auto table = std::make_shared<platform::ClassTable>();
  table->name = "Window2";
  table->registeredName = "Window2.Window2";
  table->base = "Window";
  const std::pair<String, String> scope{"__Scope", "Public"};
  const char* const noArgs = "()";
  table->operations = {
      {"Layout", noArgs, {scope}},
      {"CreateControls", noArgs, {scope}},
      {"_CreateControls0", noArgs, {scope, {"Hidden", "True"}}},
      {"Canvas1", "() As Canvas", {scope}},
      {"TextField1", "(index As Int32) As TextField", {scope}},
      {"TextField2", "(index As Int32) As TextField", {scope}},
      {"TextArea1", "(index As Int32) As TextArea", {scope}},
      {"CheckBox3", "(index As Int32) As CheckBox", {scope}},
      {"CheckBox4", "(index As Int32) As CheckBox", {scope}},
      {"Label3", "(index As Int32) As Label", {scope}},
      {"Rectangle1", "() As Rectangle", {scope}},
      {"Label2", "() As Label", {scope}},
      {"Label1", "() As Label", {scope}},
      {"TextField3", "() As TextField", {scope}},
      {"TextField4", "() As TextField", {scope}},
      {"CheckBox1", "() As CheckBox", {scope}},
      {"PushButton1", "() As PushButton", {scope}},
      {"PushButton2", "() As PushButton", {scope}},
      {"ScrollBar1", "() As ScrollBar", {scope}},
      {"TextArea1_TextChange", "(sender As TextArea)", {scope}},
      {"TextField3_TextChange", "(sender As TextField)", {scope}},
      {"TextField4_TextChange", "(sender As TextField)", {scope}},
      {"PushButton1_Action", "(sender As PushButton)", {scope}},
      {"PushButton2_Action", "(sender As PushButton)", {scope}},
      {"ScrollBar1_ValueChanged", "(sender As ScrollBar)", {scope}},
      {"Event_Open", noArgs, {scope}},
      {"Event_Resized", noArgs, {scope}},
      {"Event_Resizing", noArgs, {scope}},
      {"Event_Close", noArgs, {scope}},
  };
  using platform::WindowEvent;
  auto on = [](void (Window2::*op)()) {
    return [op](platform::Window& w) { (static_cast<Window2&>(w).*op)(); };
  };
  table->windowEvents = {
      {WindowEvent::Layout, on(&Window2::Layout)},
      {WindowEvent::CreateControls, on(&Window2::CreateControls)},
      {WindowEvent::Open, on(&Window2::Event_Open)},
      {WindowEvent::Resized, on(&Window2::Event_Resized)},
      {WindowEvent::Resizing, on(&Window2::Event_Resizing)},
      {WindowEvent::Close, on(&Window2::Event_Close)},
  };
  table->cancelClose = [](platform::Window& w) { return static_cast<Window2&>(w).CancelClose(); };
  table->make = [] { return std::make_unique<Window2>(platform::ClassRegistry::lookup("Window2")); };
  return table;
}

void Window2::registerClass() { platform::ClassRegistry::registerTable(classData()); }

std::vector<std::function<void()>> Window2::classInitializers() {
  using platform::ClassRegistry;
  return {
      &Window2::registerClass,
      [] { ClassRegistry::registerTable(Window2TextField1::classData()); },
      [] { ClassRegistry::registerTable(Window2TextField2::classData()); },
      [] { ClassRegistry::registerTable(Window2TextArea1::classData()); },
      [] { ClassRegistry::registerTable(Window2CheckBox3::classData()); },
      [] { ClassRegistry::registerTable(Window2CheckBox4::classData()); },
      [] { ClassRegistry::registerTable(Window2Label3::classData()); },
  };
}

// ---- Layout and controls

void Window2::Layout() {
  for (const auto& p : Window2Layout::WindowValues()) setProperty(p.name, p.value);
}

void Window2::CreateControls() { createControls0(); }

void Window2::createControls0() {
  for (const auto& design : Window2Layout::Controls()) {
    addControl(design.make(*this), design.name);
    platform::Control* control = lookup(design.name);  // a set's member 0
    if (auto* area = dynamic_cast<platform::TextArea*>(control)) area->LineSpacing = 1.0;
    if (design.showsText) control->setProperty("TextUnit", int32_t{0});
    platform::setProperties(*control, design.values);
    for (const auto& h : kHookups) {
      if (String(h.control) != design.name) continue;
      auto call = h.call;
      control->addEventHandler(h.event, [this, call](platform::Control& sender) { call(*this, sender); });
    }
  }
}

platform::Canvas* Window2::Canvas1() const { return lookupAs<platform::Canvas>("Canvas1"); }
platform::TextField* Window2::TextField1(int32_t index) const {
  return lookupAs<platform::TextField>("TextField1", index);
}
platform::TextField* Window2::TextField2(int32_t index) const {
  return lookupAs<platform::TextField>("TextField2", index);
}
platform::TextArea* Window2::TextArea1(int32_t index) const { return lookupAs<platform::TextArea>("TextArea1", index); }
platform::CheckBox* Window2::CheckBox3(int32_t index) const { return lookupAs<platform::CheckBox>("CheckBox3", index); }
platform::CheckBox* Window2::CheckBox4(int32_t index) const { return lookupAs<platform::CheckBox>("CheckBox4", index); }
platform::Label* Window2::Label3(int32_t index) const { return lookupAs<platform::Label>("Label3", index); }
platform::Rectangle* Window2::Rectangle1() const { return lookupAs<platform::Rectangle>("Rectangle1"); }
platform::Label* Window2::Label2() const { return lookupAs<platform::Label>("Label2"); }
platform::Label* Window2::Label1() const { return lookupAs<platform::Label>("Label1"); }
platform::TextField* Window2::TextField3() const { return lookupAs<platform::TextField>("TextField3"); }
platform::TextField* Window2::TextField4() const { return lookupAs<platform::TextField>("TextField4"); }
platform::CheckBox* Window2::CheckBox1() const { return lookupAs<platform::CheckBox>("CheckBox1"); }
platform::PushButton* Window2::PushButton1() const { return lookupAs<platform::PushButton>("PushButton1"); }
platform::PushButton* Window2::PushButton2() const { return lookupAs<platform::PushButton>("PushButton2"); }
platform::ScrollBar* Window2::ScrollBar1() const { return lookupAs<platform::ScrollBar>("ScrollBar1"); }

// ---- Change tracking

void Window2::TextArea1_TextChange(platform::TextArea& sender) {
  const int32_t i = sender.Index();
  if (!activated) return;
  if (i < 0 || i >= table_.rowCount()) return;
  rowNumbers_[static_cast<std::size_t>(i)]->setTextColor(table_.noteText(i, sender.Text()) ? kRed : kBlack);
}

void Window2::TextField3_TextChange(platform::TextField&) { PushButton1()->setEnabled(true); }

void Window2::TextField4_TextChange(platform::TextField&) { PushButton1()->setEnabled(true); }

void Window2::readExclusions() {
  for (int32_t k = 0; k < table_.groupCount(); ++k)
    table_.setGroupExcluded(k, groupBoxes_[static_cast<std::size_t>(k)]->Value());
  for (int32_t i = 0; i < table_.rowCount(); ++i)
    table_.setExcluded(i, rowBoxes_[static_cast<std::size_t>(i)]->Value());
}

// ---- Replace All

void Window2::PushButton1_Action(platform::PushButton&) {
  if (activated) {
    const String find = TextField3()->Text();
    const String replacement = TextField4()->Text();
    const bool ignoreCase = CheckBox1()->Value();
    readExclusions();
    const auto rows = ReplaceWalk::Rows(
        num_items, fileforitem, linecount, [this](int32_t k) { return table_.group(k).excluded; },
        [this](int32_t i) { return table_.excluded(i); });
    for (int32_t i : rows) {
      platform::TextArea* row = rowTexts_[static_cast<std::size_t>(i)];
      row->setText(ReplaceWalk::Replace(row->Text(), find, replacement, ignoreCase));
    }
  }
  PushButton1()->setEnabled(false);
  Refresh(true);
}

// ---- Saving and hand-off

bool Window2::saveGroup(int32_t g, const std::vector<int32_t>& rows) {
  const String path = SavePath(Module1::pdir, Module1::filelist[static_cast<std::size_t>(g)]);
  platform::FolderItemPtr item = platform::GetFolderItem(path, 1);
  if (!item || !item->Exists()) {
    platform::MsgBox("Can't locate file " + path);
    return false;
  }
  // The platform's message names the file and the system's reason.
  const auto ioFailed = [](const platform::IOException& e) {
    platform::MsgBox(e.message() + ". The file was not saved.");
    return false;
  };
  String content;
  try {
    auto in = platform::TextInputStream::Open(item);
    content = in->ReadAll();
    in->Close();
  } catch (const platform::IOException& e) {
    return ioFailed(e);
  }
  const auto textOf = [this](int32_t j) -> const String& { return rowTexts_[static_cast<std::size_t>(j)]->Text(); };
  String merged;
  const String problem = table_.merge(rows, textOf, content, merged);
  // `lines` holds the file's lines: as read when the save is refused, with
  // the changed rows in place otherwise.
  if (!problem.empty()) {
    Module1::lines = platform::TextList::Split(std::move(content), Module1::lf);
    platform::MsgBox("The file " + path + " was not saved: " + problem + ".");
    return false;
  }
  // One text, written and kept as the lines.
  const auto written = std::make_shared<const String>(std::move(merged));
  Module1::lines = platform::TextList::Split(written, Module1::lf);

  try {
    auto out = platform::TextOutputStream::Create(item);
    out->Write(written);
    out->Close();
  } catch (const platform::IOException& e) {
    return ioFailed(e);
  }
  const RowTable::Changes changes = table_.noteWritten(rows, textOf);
  for (int32_t j : changes.moved)
    rowNumbers_[static_cast<std::size_t>(j)]->setText(platform::Str(int64_t{table_.line(j)} + 1));
  for (int32_t j : changes.recoloured)
    rowNumbers_[static_cast<std::size_t>(j)]->setTextColor(table_.differs(j) ? kRed : kBlack);
  return true;
}

std::vector<int32_t> Window2::unsavedGroups() {
  if (!activated) return {};
  readExclusions();
  return table_.chosenGroups();
}

void Window2::PushButton2_Action(platform::PushButton&) {
  if (!activated) return;
  const std::vector<int32_t> chosen = unsavedGroups();
  if (chosen.empty()) return;
  // Which rows each group writes is settled before any file is written: a
  // save through one name of a file must not make another group write its
  // unchanged rows back.
  std::vector<std::vector<int32_t>> rowsOf;
  rowsOf.reserve(chosen.size());
  for (int32_t g : chosen) rowsOf.push_back(table_.rowsToWrite(g));

  platform::StringList written;
  for (std::size_t c = 0; c < chosen.size(); ++c)
    if (saveGroup(chosen[c], rowsOf[c])) written.push_back(Module1::filelist[static_cast<std::size_t>(chosen[c])]);

  platform::Shell shell;
  shell.setMode(0);
  shell.TimeOut = 10000;
  const String command = HandOffCommand::Build(Module1::pdir, written);
  platform::MsgBox(command);
  shell.Execute(command);
}

// ---- Building the display

void Window2::Event_Open() {
  if (Module1::quitnow || Module1::lines.empty()) return;
  const int32_t n = platform::Ubound(Module1::lines);
  const auto rowCount = static_cast<std::size_t>(n) + 1;
  platform::Redim(fileforitem, n);
  // Each row's parts refer into the search's output; nothing is copied.
  Module1::filename = platform::TextList::Sharing(Module1::lines, rowCount);
  Module1::lineno = platform::TextList::Sharing(Module1::lines, rowCount);
  for (std::size_t i = 0; i < rowCount; ++i) {
    const MatchLine m = MatchLine::Split(Module1::lines[i]);
    Module1::filename.set(i, m.fileName);
    Module1::lineno.set(i, m.lineNumber);
    Module1::lines.set(i, m.text);
  }
  TextField1(0)->setText(String(Module1::filename[0]));
  TextField2(0)->setText(String(Module1::lineno[0]));
  platform::TextArea* firstRow = TextArea1(0);
  firstRow->setText(String(Module1::lines[0]));
  DisplayPlan plan =
      DisplayPlan::Build(Module1::filename, firstRow->Top() + firstRow->Height() + DisplayPlan::kGap);
  Refresh(true);

  rowNumbers_ = {TextField2(0)};
  rowTexts_ = {firstRow};
  rowBoxes_ = {CheckBox4(0)};
  groupBoxes_ = {CheckBox3(0)};
  rowNumbers_.reserve(rowCount);
  rowTexts_.reserve(rowCount);
  rowBoxes_.reserve(rowCount);
  groupBoxes_.reserve(plan.strtndx.size());
  int32_t group = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const auto row = static_cast<std::size_t>(i);
    if (plan.fileforitem[row] != group) {
      group = plan.fileforitem[row];
      const int32_t y = plan.headerTop[static_cast<std::size_t>(group)];
      Window2TextField1* name = Window2TextField1::New(*this);
      name->setTop(y);
      Window2CheckBox3* box = Window2CheckBox3::New(*this);
      box->setTop(y);
      name->setText(plan.filelist[static_cast<std::size_t>(group)]);
      groupBoxes_.push_back(box);
    }
    const int32_t y = plan.rowTop[row];
    Window2TextField2* number = Window2TextField2::New(*this);
    number->setTop(y);
    number->setTextColor(kBlack);
    number->setText(String(Module1::lineno[row]));
    rowNumbers_.push_back(number);
    Window2TextArea1* text = Window2TextArea1::New(*this);
    text->setTop(y);
    text->setText(String(Module1::lines[row]));
    rowTexts_.push_back(text);
    Window2CheckBox4* box = Window2CheckBox4::New(*this);
    box->setTop(y + DisplayPlan::kBoxOffset);
    rowBoxes_.push_back(box);
    Window2Label3::New(*this)->setTop(y + DisplayPlan::kCaptionOffset);
  }
  platform::Canvas* canvas = Canvas1();
  canvas->setHeight(canvas->Height() + plan.canvasGrowth);

  num_items = n;
  fileforitem = std::move(plan.fileforitem);
  strtndx = std::move(plan.strtndx);
  linecount = std::move(plan.linecount);
  lastindex = platform::Ubound(strtndx);
  Module1::filelist = std::move(plan.filelist);
  Module1::origlines = Module1::lines;
  std::vector<int32_t> rowLines(rowCount);
  for (std::size_t i = 0; i < rowCount; ++i) rowLines[i] = LineIndex(String(Module1::lineno[i]));
  platform::StringList fileKeys;
  fileKeys.reserve(Module1::filelist.size());
  for (const String& name : Module1::filelist) fileKeys.push_back(FileKey(SavePath(Module1::pdir, name)));
  table_ = RowTable(strtndx, linecount, fileKeys, rowLines,
                    std::vector<std::string_view>(Module1::origlines.begin(), Module1::origlines.end()),
                    Module1::origlines.storage());
  fitScrollBar(instance()->Height());
  activated = true;
}

// ---- Scrolling, resizing and closing

void Window2::ScrollBar1_ValueChanged(platform::ScrollBar& sender) { Canvas1()->setTop(-sender.Value()); }

void Window2::fitScrollBar(int32_t height) {
  if (!lookup("ScrollBar1")) return;  // a resize while the layout is applied
  platform::ScrollBar* bar = ScrollBar1();
  bar->setHeight(height);
  bar->setPageStep(height);
  bar->setWheelStep(DisplayPlan::kRowPitch);
  bar->setMaximum(ScrollRange::Maximum(Canvas1()->Height(), height));
}

// The window's own height, never the accessor's: a window that has closed is
// no longer found by it, and the accessor would make a new one.
void Window2::Event_Resized() { fitScrollBar(Height()); }

void Window2::Event_Resizing() { fitScrollBar(Height()); }

bool Window2::CancelClose() {
  const std::size_t files = unsavedGroups().size();
  if (files == 0) return false;
  const String count = files == 1 ? String("1 file") : platform::Str(static_cast<int64_t>(files)) + " files";
  switch (platform::Interaction::askSave("There are unsaved changes in " + count +
                                         ". Save them before closing?")) {
    case platform::Interaction::SaveAnswer::Save:
      PushButton2_Action(*PushButton2());
      return false;
    case platform::Interaction::SaveAnswer::Discard:
      return false;
    case platform::Interaction::SaveAnswer::Cancel:
      break;
  }
  return true;
}

// A preferences file that cannot be written is reported once, at this
// close; the window closes all the same.
void Window2::Event_Close() {
  if (!Module1::prefsfile) return;
  try {
    auto out = platform::TextOutputStream::Create(Module1::prefsfile);
    const int32_t left = instance()->Left();
    const int32_t top = instance()->Top();
    const int32_t width = instance()->Width();
    const int32_t height = instance()->Height();
    out->Write(ClosePlacement::Text(left, top, width, height));
    out->Close();
  } catch (const platform::IOException& e) {
    platform::MsgBox(e.message() + ". " + Module1::kNotRemembered);
  }
}
