// Clones of the review window's control sets share their set's design
// values and hookup; a value set on one clone stays with that clone.
#include "Window2Fixture.h"
#include "window/Window2.h"

namespace {

class Clones : public Window2Fixture {};

TEST_F(Clones, ValueSetOnOneCloneNeverReachesTheOthers) {
  // Twenty matches give twenty rows; the loops below run i up to num_items inclusive, so num_items
  // is the last row's index.
  std::vector<std::string> lines;
  for (int i = 1; i <= 20; ++i) lines.push_back("a.tex:" + std::to_string(i) + ":row");
  Window2* w = open(lines);
  // Both control sets share their design before anything is set, so any later difference between
  // clones comes from a setter alone.
  ASSERT_TRUE(w->TextArea1(1)->sharesDesignWith(*w->TextArea1(9)));
  ASSERT_TRUE(w->CheckBox4(1)->sharesDesignWith(*w->CheckBox4(9)));

  using platform::TextArea;
  // Each case pairs a setter with a check, and the check must be false on the design's values;
  // otherwise rows other than the one set would fail it.
  const struct {
    const char* what;
    void (*set)(TextArea&);
    bool (*isSet)(const TextArea&);
  } cases[] = {
      {"Left", [](TextArea& a) { a.setLeft(70); }, [](const TextArea& a) { return a.Left() == 70; }},
      {"Width", [](TextArea& a) { a.setWidth(500); }, [](const TextArea& a) { return a.Width() == 500; }},
      {"Height", [](TextArea& a) { a.setHeight(80); }, [](const TextArea& a) { return a.Height() == 80; }},
      {"Enabled", [](TextArea& a) { a.setEnabled(false); }, [](const TextArea& a) { return !a.Enabled(); }},
      {"Visible", [](TextArea& a) { a.setVisible(false); }, [](const TextArea& a) { return !a.Visible(); }},
      {"LockRight", [](TextArea& a) { a.setLockRight(false); }, [](const TextArea& a) { return !a.LockRight(); }},
      {"an extra value", [](TextArea& a) { a.setProperty("HelpTag", platform::String("mine")); },
       [](const TextArea& a) { return a.extra("HelpTag") && *a.extra("HelpTag") == platform::PropertyValue("mine"); }},
      {"a handler", [](TextArea& a) { a.addEventHandler(platform::ControlEvent::TextChange, [](platform::Control&) {}); },
       [](const TextArea& a) { return a.handlerCount(platform::ControlEvent::TextChange) == 2; }},
      {"TabIndex", [](TextArea& a) { a.setTabIndex(40); }, [](const TextArea& a) { return a.TabIndex() == 40; }},
      {"ReadOnly", [](TextArea& a) { a.setReadOnly(true); }, [](const TextArea& a) { return a.ReadOnly(); }},
      {"BackColor", [](TextArea& a) { a.setBackColor(platform::Color{0x00FF00}); },
       [](const TextArea& a) { return a.BackColor() == platform::Color{0x00FF00}; }},
      {"LimitText", [](TextArea& a) { a.setLimitText(3); }, [](const TextArea& a) { return a.LimitText() == 3; }},
      {"AcceptTabs", [](TextArea& a) { a.setAcceptTabs(true); }, [](const TextArea& a) { return a.AcceptTabs(); }},
      {"LineSpacing", [](TextArea& a) { a.setLineSpacing(2.0); }, [](const TextArea& a) { return a.LineSpacing() == 2.0; }},
  };
  // Case k sets its value on row k, so the fourteen cases touch rows 1 to 14, one each. After each
  // set, only that row may show the value. Rows changed by earlier cases must not show it either.
  int row = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(*w->TextArea1(row));
    // The handler case expects 2 on its row because every clone already carries its set's one
    // TextChange handler.
    for (int i = 0; i <= w->num_items; ++i) EXPECT_EQ(c.isSet(*w->TextArea1(i)), i == row) << "row " << i;
    ++row;
  }
  // Untouched clones keep their set's values and its one hookup.
  TextArea* other = w->TextArea1(19);
  // No case touches row 19, so it still has the design's width of 888 and left of 63.
  EXPECT_EQ(other->Width(), 888);
  EXPECT_EQ(other->Left(), 63);
  EXPECT_EQ(other->handlerCount(platform::ControlEvent::TextChange), 1u);
  // The shared hookup reports the clone that changed, and only it.
  typeInto(19, "edited");
  EXPECT_EQ(rowColor(19), platform::Color{0xFF0000});
  EXPECT_EQ(rowColor(18), platform::Color{0x000000});
}

TEST_F(Clones, ResizingMovesTheLockedEdgesOfEveryMember) {
  Window2* w = open({"a.tex:1:x", "a.tex:2:y", "b.tex:3:z", "b.tex:4:w"});
  w->TextArea1(2)->setHeight(80);  // a clone with values of its own
  // The window's shrink; a 1000-wide window would give 200, leaving TextArea1 888 - 200 = 688
  // wide.
  const int32_t narrower = w->Width() - 800;
  w->setWidth(800);
  for (int i = 0; i <= w->num_items; ++i) {
    SCOPED_TRACE(i);
    // This check also runs on row 2, whose height was set on its own, so that change must not cut
    // it off from the set's layout.
    EXPECT_EQ(w->TextArea1(i)->Width(), 888 - narrower);  // locked left and right
    EXPECT_EQ(w->TextField2(i)->Width(), 44);              // locked left and top only
    EXPECT_EQ(w->TextField2(i)->Left(), 15);
  }
  EXPECT_EQ(w->TextArea1(2)->Height(), 80);
  EXPECT_EQ(w->Canvas1()->Width(), 959 - narrower);
  EXPECT_EQ(w->ScrollBar1()->Left(), 957 - narrower);
  // Growing the window's height stretches ScrollBar1 to 600, while row 3's TextArea1 keeps the
  // height of 66.
  w->setHeight(600);
  EXPECT_EQ(w->ScrollBar1()->Height(), 600);
  EXPECT_EQ(w->TextArea1(3)->Height(), 66);
}

}  // namespace
