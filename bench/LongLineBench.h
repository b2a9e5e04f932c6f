#pragma once
// The review window with one very long match line (TeX words with and
// without blanks, or "theorem" before one unbroken word of letters): how
// long it takes until that row's text is painted, and how long Replace All
// over it takes until it is painted again, against a start with short lines
// only, on the platform Qt runs on. Prints one table on standard output.
void RunLongLineBench();
