// Which bookmark a Ctrl+digit or Ctrl+Shift+digit key means, for the frame's
// key handling and the text window's alike.
#pragma once

namespace tarquel {

// The digit 0..9 of the physical digit key pressed, or -1. With Shift held a
// keyboard reports the shifted character, so the key's position decides: the
// X11 key code (10..19 = the digits 1..9, 0) when known (non-zero), else a
// digit key value, else the shifted characters of the German layout.
int BookmarkDigit(int key, unsigned nativeScanCode);

} // namespace tarquel
