/*
 * Builds a review-like window for tests and supplies the design values of its members. RowWindow's
 * constructor makes the window from a class record it owns and designs the canvas and the four
 * row-0 controls. It then clones those controls for each further row, moves each clone to its row,
 * sizes the canvas and the scroll bar to the row count, and hooks the scroll bar to the canvas.
 * The accessors find a row's control by its name and index, and MessageRecorder collects message
 * box texts for as long as it lives.
 */
#pragma once
// A small review-like window for the platform's window and control tests:
// a canvas at the content area's corner, the scroll bar at the right edge,
// and rows of a text field, a text area, a check box and a label cloned
// from design members, 71 pixels apart.
#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/ui/Canvas.h"
#include "tests/ControlMaking.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowView.h"

namespace testsupport {

using namespace platform;

// A window class named `name`, found as "<name>.<name>", with no events.
inline WindowClass windowClass(const String& name) {
  WindowClass c;
  c.name = name;
  // For "RowWindow" the registered name is "RowWindow.RowWindow".
  c.registeredName = name + "." + name;
  return c;
}

inline const PropertyList& canvasValues() {
  // Height 238 is only the design height; RowWindow sets the canvas's height from its row count.
  static const PropertyList v = {{"Name", String("Canvas1")}, {"Left", 0}, {"Top", 0}, {"Width", 959},
                                 {"Height", 238}, {"LockLeft", true}, {"LockTop", true}, {"LockRight", true},
                                 {"TabIndex", 15}, {"TabStop", true}, {"InitialParent", String("")}};
  return v;
}
inline const PropertyList& lineNumberValues() {
  // Row 0's read-only number field; its top 126 is the row's top, and clones get the same top as
  // their text area.
  static const PropertyList v = {{"Name", String("TextField2")}, {"Index", 0}, {"Left", 15}, {"Top", 126},
                                 {"Width", 44}, {"Height", 22}, {"LockLeft", true}, {"LockTop", true},
                                 {"TabIndex", 4}, {"TabStop", true}, {"ReadOnly", true}, {"Alignment", 3},
                                 {"TextColor", Color{0x000000}}, {"LimitText", 0}, {"TextFont", String("System")},
                                 {"InitialParent", String("Canvas1")}};
  return v;
}
inline const PropertyList& textAreaValues() {
  // Top 126 plus height 66 ends at 192, leaving 5 pixels before the next row at 197.
  static const PropertyList v = {{"Name", String("TextArea1")}, {"Index", 0}, {"Left", 63}, {"Top", 126},
                                 {"Width", 888}, {"Height", 66}, {"LockLeft", true}, {"LockTop", true},
                                 {"LockRight", true}, {"TabIndex", 3}, {"TabStop", true}, {"AcceptTabs", false},
                                 {"LimitText", 0}, {"Multiline", true}, {"TextFont", String("System")},
                                 {"AutomaticallyCheckSpelling", true}, {"InitialParent", String("Canvas1")}};
  return v;
}
inline const PropertyList& checkBoxValues() {
  // Top 149 is the row's top 126 plus 23, the offset that clones get too.
  static const PropertyList v = {{"Name", String("CheckBox4")}, {"Index", 0}, {"Left", 12}, {"Top", 149},
                                 {"Width", 42}, {"Height", 17}, {"LockLeft", true}, {"LockTop", true},
                                 {"TabIndex", 11}, {"TabStop", true}, {"Caption", String("No")},
                                 {"Value", false}, {"InitialParent", String("Canvas1")}};
  return v;
}
inline const PropertyList& labelValues() {
  // Top 168 is 126 plus 42, the offset that clones get too.
  static const PropertyList v = {{"Name", String("Label3")}, {"Index", 0}, {"Left", 8}, {"Top", 168},
                                 {"Width", 51}, {"Height", 20}, {"LockLeft", true}, {"LockTop", true},
                                 {"TabIndex", 12}, {"Text", String("changes")}, {"InitialParent", String("Canvas1")}};
  return v;
}
inline const PropertyList& scrollBarValues() {
  // Left 957 plus width 15 ends at 972, the window's width; the maximum 100 is replaced from the
  // row count.
  static const PropertyList v = {{"Name", String("ScrollBar1")}, {"Left", 957}, {"Top", 0}, {"Width", 15},
                                 {"Height", 854}, {"LockTop", true}, {"LockRight", true}, {"LockBottom", true},
                                 {"TabIndex", 11}, {"TabStop", true}, {"Minimum", 0}, {"Maximum", 100},
                                 {"LineStep", 12}, {"PageStep", 700}, {"InitialParent", String("")}};
  return v;
}

// Records message boxes for the length of a test.
struct MessageRecorder {
  std::vector<String> messages;
  MessageRecorder() {
    // The handler captures this, so the destructor installs a handler that drops messages, keeping
    // later message boxes from writing into a recorder that is gone.
    Interaction::setMsgBoxHandler([this](const String& m) { messages.push_back(m); });
  }
  ~MessageRecorder() {
    Interaction::setMsgBoxHandler([](const String&) {});
  }
};

// A 972 x 834 window holding the canvas, the scroll bar (which moves the
// canvas: Top = -value) and `rows` rows; row i lies at 126 + 71 i.
struct RowWindow {
  // Declared before window, so it is built before the window that points at it and destroyed after
  // it.
  WindowClass table = windowClass("RowWindow");
  std::unique_ptr<Window> window;
  Canvas* canvas = nullptr;
  ScrollBar* scrollBar = nullptr;

  // With rows 3, clones sit at 197 and 268, and the canvas height and scroll maximum become 339;
  // with rows 0 or 1 only the row-0 design members exist and both become 126 or 197.
  explicit RowWindow(int rows) {
    window = std::make_unique<Window>(&table);
    Window& w = *window;
    w.setProperty("Width", 972);
    w.setProperty("Height", 834);
    w.setProperty("MinWidth", 700);
    w.setProperty("MinHeight", 500);
    canvas = design<Canvas>(w, "Canvas1", canvasValues());
    design<TextField>(w, "TextField2", lineNumberValues(), 0);
    design<TextArea>(w, "TextArea1", textAreaValues(), 0);
    design<CheckBox>(w, "CheckBox4", checkBoxValues(), 0);
    design<Label>(w, "Label3", labelValues(), 0);
    // Starts at 1 because row 0 is made of the design members themselves.
    for (int i = 1; i < rows; ++i) {
      const int y = 126 + 71 * i;
      clone<TextField>(w, "TextField2", lineNumberValues())->setTop(y);
      clone<TextArea>(w, "TextArea1", textAreaValues())->setTop(y);
      clone<CheckBox>(w, "CheckBox4", checkBoxValues())->setTop(y + 23);
      clone<Label>(w, "Label3", labelValues())->setTop(y + 42);
    }
    canvas->setHeight(126 + 71 * rows);
    scrollBar = design<ScrollBar>(w, "ScrollBar1", scrollBarValues());
    scrollBar->setMaximum(126 + 71 * rows);
    // A value of 71 sets the canvas's top to -71, moving every row up by 71 pixels.
    scrollBar->addEventHandler(ControlEvent::ValueChanged, [this](Control& c) {
      canvas->setTop(-static_cast<ScrollBar&>(c).Value());
    });
  }

  TextArea* area(int i) const { return window->lookupAs<TextArea>("TextArea1", i); }
  TextField* number(int i) const { return window->lookupAs<TextField>("TextField2", i); }
  CheckBox* box(int i) const { return window->lookupAs<CheckBox>("CheckBox4", i); }
  void show() {
    window->Show();
    window->view()->sync();
  }
  // Shown and active, so that keyboard focus can be given.
  bool activate() {
    show();
    window->widget()->activateWindow();
    // True once the window is active; false if it did not become active within QTest's default
    // wait.
    return QTest::qWaitForWindowActive(window->widget());
  }
};

}  // namespace testsupport
