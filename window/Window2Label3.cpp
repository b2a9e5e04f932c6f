/*
 * Compiles the shared set-member code for the per-row "changes" captions.
 */
#include "window/Window2Label3.h"

template class Window2SetMember<Window2Label3, platform::Label>;
