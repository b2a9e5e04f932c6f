#pragma once
// The program's modal message boxes, on Qt. A box fits the screen it opens
// on whatever the message: a message too tall for it shows its first lines
// (a line too long for a few rows cut short), each cut marked with "…", and
// the whole message, unchanged, stands in the box's details.
#include "platform/text/Text.h"
#include "platform/ui/Interaction.h"

namespace platform {

// Shows the message with an OK button; returns once it is dismissed.
void showMessageBox(const String& message);

// The desktop's question before unsaved work is dropped: Save (the
// default), Discard or Cancel; Escape and closing the box cancel.
Interaction::SaveAnswer askSaveBox(const String& message);

}  // namespace platform
