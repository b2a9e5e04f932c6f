// The review window's scrolling, resizing and closing, which stores its
// placement.
#include "platform/runtime/IOException.h"
#include "platform/files/TextOutputStream.h"
#include "platform/ui/Interaction.h"
#include "startup/Module1.h"
#include "window/Placement.h"
#include "window/Rows.h"
#include "window/Window2.h"

void Window2::ScrollBar1_ValueChanged(platform::ScrollBar& sender) {
  platform::Canvas* canvas = Canvas1();
  canvas->setTop(-sender.Value());
}

void Window2::fitScrollBar(int32_t height) {
  if (!lookup("ScrollBar1")) return;  // a resize while the layout is applied
  platform::ScrollBar* bar = ScrollBar1();
  platform::Canvas* canvas = Canvas1();
  bar->setHeight(height);
  bar->setPageStep(height);
  bar->setWheelStep(rows::DisplayPlan::kRowPitch);
  bar->setMaximum(placement::scrollMaximum(canvas->Height(), height));
}

// The window's own height, never the accessor's: a window that has closed is
// no longer found by it, and the accessor would make a new one.
void Window2::Event_Resized() { fitScrollBar(Height()); }

void Window2::Event_Resizing() { fitScrollBar(Height()); }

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
    out->Write(placement::closingText(left, top, width, height));
    out->Close();
  } catch (const platform::IOException& e) {
    platform::MsgBox(e.message() + ". " + Module1::kNotRemembered);
  }
}
