/*
 * Tests how a window keeps several controls under one set name: the index each member gets, what a
 * clone starts from, what copies share and what they keep, and which controls the window destroys
 * or moves. It then checks how single controls raise their change events. RowWindow builds the row
 * layout that most tests use. design and clone make controls in the two orders used by a layout
 * and by a clone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/runtime/NilObjectException.h"

#include "tests/WindowTestSupport.h"

using namespace platform;
using namespace testsupport;

namespace {

// With four rows, each of the four sets holds members indexed 0 to 3. A lookup with no index gives
// member 0 and one past the end gives null; the fourth area sits three 71-point steps below 126.
TEST(ControlSet, DesignMemberIsZeroAndClonesAreNumberedInOrderMade) {
  RowWindow rw(4);
  Window& w = *rw.window;
  for (const char* set : {"TextField2", "TextArea1", "CheckBox4", "Label3"}) {
    ASSERT_EQ(w.memberCount(set), 4) << set;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.lookup(set, i)->Index(), i) << set;
  }
  EXPECT_EQ(w.lookup("TextArea1"), w.lookup("TextArea1", 0));
  EXPECT_EQ(w.lookup("TextArea1", 4), nullptr);
  EXPECT_EQ(rw.area(3)->Top(), 126 + 71 * 3);
}

// Member 0 is edited first to show that a clone ignores those edits: its text, top, colour and
// check state come from the value lists, and it takes index 1 as the set's next member.
TEST(ControlSet, CloneStartsFromDesignValuesNotFromMemberZero) {
  RowWindow rw(1);
  Window& w = *rw.window;
  rw.area(0)->setText("edited");
  rw.number(0)->setTextColor(Color{0xFF0000});
  rw.box(0)->setValue(true);
  rw.area(0)->setTop(999);
  auto* area = clone<TextArea>(w, "TextArea1", textAreaValues());
  auto* number = clone<TextField>(w, "TextField2", lineNumberValues());
  auto* box = clone<CheckBox>(w, "CheckBox4", checkBoxValues());
  EXPECT_EQ(area->Text(), "");
  EXPECT_EQ(area->Top(), 126);
  EXPECT_EQ(area->Width(), 888);
  EXPECT_TRUE(area->LockRight());
  EXPECT_EQ(number->TextColor(), Color{0x000000});
  EXPECT_TRUE(number->ReadOnly());
  EXPECT_FALSE(box->Value());
  EXPECT_EQ(box->Caption(), "No");
  EXPECT_EQ(area->parent(), rw.canvas);
  EXPECT_EQ(area->Index(), 1);
  ASSERT_NE(area->extra("TextFont"), nullptr);
  EXPECT_EQ(std::get<String>(*area->extra("TextFont")), "System");
}

// HelpTag set on one member is not seen on another, while the second member still reads
// AutomaticallyCheckSpelling as true from the design.
TEST(ControlSet, ExtraValuesAreSharedUntilWritten) {
  RowWindow rw(3);
  TextArea* a = rw.area(1);
  TextArea* b = rw.area(2);
  a->setExtra("HelpTag", String("mine"));
  EXPECT_EQ(std::get<String>(*a->extra("HelpTag")), "mine");
  EXPECT_EQ(b->extra("HelpTag"), nullptr);
  EXPECT_EQ(std::get<bool>(*b->extra("AutomaticallyCheckSpelling")), true);
}

// Clones share their extra values, and the window remembers which container
// those name; a container registered later must be found all the same.
TEST(ControlSet, ParentNamedBeforeItsContainerIsRegisteredIsFoundOnceItIs) {
  WindowClass table = windowClass("Plain");
  Window w(&table);
  // Canvas1 is not registered yet, so this first clone gets no parent, but clones made after the
  // canvas is registered find it.
  Label* early = clone<Label>(w, "Label3", labelValues());
  EXPECT_EQ(early->parent(), nullptr);
  Canvas* canvas = design<Canvas>(w, "Canvas1", canvasValues());
  Label* late = clone<Label>(w, "Label3", labelValues());
  EXPECT_EQ(late->parent(), canvas);
  EXPECT_EQ(clone<Label>(w, "Label3", labelValues())->parent(), canvas);
}

// The copy takes the design's width but stays unnamed, keeps index -1, and gets none of the
// source's text-change handlers; it still knows the window that made it.
TEST(ControlSet, CopyDesignFromTakesPropertiesButNotIdentity) {
  RowWindow rw(1);
  auto* copy = rw.window->newControl<TextArea>();
  copy->copyDesignFrom(*rw.area(0));
  EXPECT_EQ(copy->Width(), 888);
  EXPECT_EQ(copy->Index(), -1);
  EXPECT_EQ(copy->Name(), "");
  EXPECT_EQ(copy->host(), rw.window.get());
  EXPECT_EQ(copy->handlerCount(ControlEvent::TextChange), 0u);
}

// Copies share one design record, yet a copy's own handlers, and a text
// set on one copy, stay with that copy.
TEST(ControlSet, CopyDesignFromKeepsTheCopysOwnHandlersAndTexts) {
  RowWindow rw(2);
  TextArea* source = rw.area(1);
  // The source's handler count is kept so the test can show that copyDesignFrom adds nothing to
  // the source.
  const std::size_t sourceHandlers = source->handlerCount(ControlEvent::TextChange);
  auto* copy = rw.window->newControl<TextArea>();
  int calls = 0;
  copy->addEventHandler(ControlEvent::TextChange, [&calls](Control&) { ++calls; });
  copy->copyDesignFrom(*source);
  EXPECT_EQ(copy->Width(), 888);
  EXPECT_EQ(copy->handlerCount(ControlEvent::TextChange), 1u);
  EXPECT_EQ(source->handlerCount(ControlEvent::TextChange), sourceHandlers);
  copy->setText("typed");
  // The handler added before copyDesignFrom survives it and fires once for the new text.
  EXPECT_EQ(calls, 1);

  auto* caption = rw.window->lookupAs<Label>("Label3", 1);
  auto* twin = rw.window->newControl<Label>();
  twin->copyDesignFrom(*caption);
  // The twin starts with the caption's design text, but setting the twin's text leaves the
  // caption's text unchanged.
  EXPECT_EQ(twin->Text(), "changes");
  twin->setText("other");
  EXPECT_EQ(caption->Text(), "changes");
  EXPECT_EQ(twin->Text(), "other");
}

TEST(ControlSet, MadeOnAWindowsBehalfKnowsItsWindow) {
  RowWindow rw(1);
  EXPECT_EQ(rw.area(0)->host(), rw.window.get());
  // A control constructed directly, not through newControl, has no host.
  TextField loose;
  EXPECT_EQ(loose.host(), nullptr);
}

TEST(ControlSet, LookupAsRaisesNilObjectForMissingOrOtherClass) {
  RowWindow rw(1);
  // Index 7 is past the set, -1 is no member index, TextField is the wrong class and "Nothing" is
  // not registered; each of these raises NilObjectException instead of giving null.
  EXPECT_THROW(rw.window->lookupAs<TextArea>("TextArea1", 7), NilObjectException);
  EXPECT_THROW(rw.window->lookupAs<TextArea>("TextArea1", -1), NilObjectException);
  EXPECT_THROW(rw.window->lookupAs<TextField>("TextArea1", 0), NilObjectException);
  EXPECT_THROW(rw.window->lookupAs<Canvas>("Nothing"), NilObjectException);
}

// Counts its destructions in the test's counter.
class NotingLabel : public Label {
 public:
  explicit NotingLabel(int* destroyed) : destroyed_(destroyed) {}
  ~NotingLabel() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

// The window destroys every control it made exactly once, whether its list
// or a set's member list holds it, and no control made elsewhere.
TEST(ControlSet, WindowDestroysWhatItMadeOnceWhereverItIsRegistered) {
  WindowClass table = windowClass("Plain");
  auto w = std::make_unique<Window>(&table);
  struct Made {
    const char* what;
    int expected;
    int destroyed = 0;
  };
  // Every control made through newControl is expected to be destroyed once, even when it is never
  // registered, registered twice or displaced. Only the control this test makes with make_unique
  // is left alone.
  Made made[] = {{"set member 0", 1},
                 {"clone after a member made elsewhere", 1},
                 {"clone registered twice", 1},
                 {"member 0 that a plain control displaced", 1},
                 {"the displacing plain control", 1},
                 {"plain control", 1},
                 {"control never registered", 1},
                 {"member made elsewhere", 0}};
  const auto make = [&w](Made& m) { return w->newControl<NotingLabel>(&m.destroyed); };
  const auto addMember = [&w](Control* c, const char* set) {
    c->setIndex(0);
    w->addControl(c, set);
  };
  addMember(make(made[0]), "Row");
  // This control is owned by the test and is destroyed only when the test ends, after the counts
  // are checked.
  auto elsewhere = std::make_unique<NotingLabel>(&made[7].destroyed);
  addMember(elsewhere.get(), "Row");
  addMember(make(made[1]), "Row");
  Control* twice = make(made[2]);
  addMember(twice, "Row");
  // A second registration adds another member. Row then holds made[0], elsewhere, made[1], twice
  // and twice again: five members, with index 4 being the repeat.
  addMember(twice, "Row");
  addMember(make(made[3]), "Swap");
  Control* displacing = make(made[4]);
  // A plain addControl under "Swap" displaces member 0, and lookup then gives the displacing
  // control.
  w->addControl(displacing, "Swap");
  w->addControl(make(made[5]), "Plain");
  // This control is made but never registered, and the window must still destroy it.
  make(made[6]);
  ASSERT_EQ(w->memberCount("Row"), 5);
  EXPECT_EQ(w->lookup("Row", 1), elsewhere.get());
  EXPECT_EQ(w->lookup("Row", 4), twice);
  EXPECT_EQ(w->lookup("Swap"), displacing);
  w.reset();
  for (const Made& m : made) EXPECT_EQ(m.destroyed, m.expected) << m.what;
}

// A resize moves the Top of each bottom-locked control the window made by
// the change in height, once, set members as well as plain controls.
TEST(ControlSet, ResizeMovesEveryBottomLockedMemberOnce) {
  WindowClass table = windowClass("Plain");
  Window w(&table);
  const PropertyList bottomLocked = {{"Top", 100}, {"Height", 20}, {"LockBottom", true}};
  std::vector<Control*> controls;
  for (int i = 0; i < 3; ++i) controls.push_back(clone<Label>(w, "Label3", bottomLocked));
  controls.push_back(design<Label>(w, "Label1", bottomLocked));
  // The height grows by 50, so each bottom-locked Top moves from 100 to 150, and set members move
  // only once.
  w.setHeight(w.Height() + 50);
  for (const Control* c : controls) EXPECT_EQ(c->Top(), 150) << c->Name() << "(" << c->Index() << ")";
}

TEST(ControlEvents, TextChangeFiresOncePerChangeAndNotForTheSameText) {
  TextArea area;
  int fired = 0;
  String seen;
  area.addEventHandler(ControlEvent::TextChange, [&](Control& c) {
    ++fired;
    seen = static_cast<TextArea&>(c).Text();
  });
  area.setText("one");
  // Setting the same text again raises no event.
  area.setText("one");
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(seen, "one");
  // The edit inserts " two" at offset 3 and removes nothing, so "one" becomes "one two" and the
  // handler fires a second time.
  area.userEdit(3, 0, " two");
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(seen, "one two");
  // An empty edit changes nothing and raises no event.
  area.userEdit(0, 0, "");
  EXPECT_EQ(fired, 2);
}

TEST(ControlEvents, LimitTextCutsAUsersEditButNotTheProgramsText) {
  TextField field;
  field.setLimitText(5);
  // The program's own setText is not limited, so all nine characters stay.
  field.setText("123456789");
  EXPECT_EQ(field.Text(), "123456789");
  field.setText("abc");
  // The limit counts characters, not bytes: the two-byte sequence after "d" counts as one, so the
  // text stops at five characters and "fg" is dropped.
  field.userEdit(3, 0, "d\xC3\xA9" "fg");
  EXPECT_EQ(field.Text(), "abcd\xC3\xA9");
}

TEST(ControlEvents, ExceptionInAHandlerIsReportedAndTheRestGoesOn) {
  MessageRecorder recorder;
  TextArea area;
  int after = 0;
  // The first handler throws. This is reported as one message containing "boom", the second
  // handler still runs and the text is set.
  area.addEventHandler(ControlEvent::TextChange, [](Control&) { throw std::runtime_error("boom"); });
  area.addEventHandler(ControlEvent::TextChange, [&](Control&) { ++after; });
  area.setText("x");
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_NE(recorder.messages[0].find("boom"), String::npos);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(area.Text(), "x");
}

TEST(ControlEvents, ScrollBarClampsAndRaisesOnlyOnChange) {
  ScrollBar bar;
  int fired = 0;
  bar.addEventHandler(ControlEvent::ValueChanged, [&](Control&) { ++fired; });
  bar.setValue(50);
  // 500 is clamped to the maximum of 100, and setting 100 again changes nothing, so two events
  // have fired so far.
  bar.setValue(500);
  EXPECT_EQ(bar.Value(), 100);
  bar.setValue(100);
  EXPECT_EQ(fired, 2);
  // Lowering the maximum below the value pulls the value down to 10 and raises a third event.
  bar.setMaximum(10);
  EXPECT_EQ(bar.Value(), 10);
  EXPECT_EQ(fired, 3);
}

}  // namespace
