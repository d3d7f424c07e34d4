/*
 * Reads a key press in three ways, from physical position to shifted character, and the first that
 * matches gives the digit.
 */
#include "base/BookmarkDigit.h"

namespace tarquel {

int BookmarkDigit(int key, unsigned nativeScanCode) {
    if (nativeScanCode >= 10 && nativeScanCode <= 19) {
        // Key code 10 gives 10 - 9 = 1 and 18 gives 9; 19 is the 0 key, which follows the 9.
        return nativeScanCode == 19 ? 0 : static_cast<int>(nativeScanCode) - 9;
    }
    if (key >= '0' && key <= '9') return key - '0';
    // Shift+0..9 on the German layout: = ! " § $ % & / ( )
    switch (key) {
    case '=':
        return 0;
    case '!':
        return 1;
    case '"':
        return 2;
    case 0xA7:
        return 3; // §
    case '$':
        return 4;
    case '%':
        return 5;
    case '&':
        return 6;
    case '/':
        return 7;
    case '(':
        return 8;
    case ')':
        return 9;
    default:
        return -1;
    }
}

} // namespace tarquel
