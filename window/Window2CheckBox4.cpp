/*
 * Compiles the shared set-member code for the per-row "No" boxes.
 */
#include "window/Window2CheckBox4.h"

template class Window2SetMember<Window2CheckBox4, platform::CheckBox>;
