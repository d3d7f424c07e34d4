// The tokenizer of the command line and of settings values. It cuts a text in
// place: each delimiter that ends a piece is overwritten by a terminating
// zero, so the returned pieces point into the caller's buffer and stay valid
// as long as it does.
#pragma once

namespace tarquel {

// With text, starts a new scan of it; with nullptr, continues the scan the
// previous call left (there is one scan position for the whole program, so a
// scan must be finished before another one starts). Finds the first character
// of the rest that is in delimiters, replaces it by a zero and returns the
// piece before it; with skipBlanks it then steps over the blanks that follow.
// When no delimiter occurs the whole rest is returned (possibly empty) and the
// next call returns nullptr.
char* NextToken(char* text, const char* delimiters, bool skipBlanks);

} // namespace tarquel
