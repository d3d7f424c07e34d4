#include "text/WordChars.h"

namespace tarquel {

bool IsWordChar(unsigned char c, bool oem) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
        return true;
    if (oem) {
        switch (c) {
        case 0x81: // ü
        case 0x84: // ä
        case 0x8E: // Ä
        case 0x94: // ö
        case 0x99: // Ö
        case 0x9A: // Ü
        case 0xE1: // ß
            return true;
        default:
            return false;
        }
    }
    switch (c) {
    case 0xC4: // Ä
    case 0xD6: // Ö
    case 0xDC: // Ü
    case 0xDF: // ß
    case 0xE4: // ä
    case 0xF6: // ö
    case 0xFC: // ü
        return true;
    default:
        return false;
    }
}

} // namespace tarquel
