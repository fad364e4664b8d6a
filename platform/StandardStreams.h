#pragma once

// Readies the standard input, output and error of a command-line program
// before anything is read or written, so that what it writes reaches the
// caller byte for byte and a failed write is reported, never lost.
void PrepareStandardStreams();
