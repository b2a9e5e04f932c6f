/*
 * Compiles TextField1's set-member code; clones get the empty hookup.
 */
#include "window/Window2TextField1.h"

template class Window2SetMember<Window2TextField1, platform::TextField>;
