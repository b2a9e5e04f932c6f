/*
 * Compiles TextField2's set-member code; clones get the empty hookup.
 */
#include "window/Window2TextField2.h"

template class Window2SetMember<Window2TextField2, platform::TextField>;
