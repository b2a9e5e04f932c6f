/*
 * Compiles the shared set-member code for the "No changes to this file" boxes.
 */
#include "window/Window2CheckBox3.h"

template class Window2SetMember<Window2CheckBox3, platform::CheckBox>;
