#pragma once
// Where a file group's file is, and which file it is.
#include "platform/text/Text.h"

// The path of a file named as the line search printed it: an absolute name
// as it is, any other name within the main file's folder.
platform::String SavePath(const platform::String& folder, const platform::String& name);

// What tells files apart: the path with every symbolic link, "." and ".."
// resolved, so that two names of one file give one key. A path that cannot
// be resolved (a missing file) is its own key.
platform::String FileKey(const platform::String& path);
