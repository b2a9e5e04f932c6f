#pragma once
// The steps of the latest start, in order: the entry sequence and the
// application object each record theirs here (EntrySequence::trace is this
// list).
#include <string>
#include <vector>

std::vector<std::string>& startupTrace();
