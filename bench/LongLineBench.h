#pragma once
// The review window with one very long match line: how long it takes to be
// built and shown, and how long Replace All over it takes, against a start
// with short lines only. Prints one table on standard output.
void RunLongLineBench();
