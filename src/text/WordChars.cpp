/*
 * Decides whether a character of a line belongs to a word and finds where its neighbours start, in
 * the single-byte sets and in UTF-8. WordCharBefore gets the start of the preceding character from
 * CharBefore and leaves the test to WordCharAt.
 */
#include "text/WordChars.h"

#include "base/Utf8.h"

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

bool WordCharAt(std::string_view text, size_t i, Charset set) {
    if (i >= text.size()) return false;
    if (set != Charset::Utf8) return IsWordChar(text[i], set == Charset::Oem);
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A byte below 0x80 is a whole character in UTF-8, so only the others need decoding.
    if (c < 0x80) return IsWordChar(c, false);
    return IsUtf8WordChar(DecodeUtf8(text, i).codePoint);
}

bool WordCharBefore(std::string_view text, size_t i, Charset set) {
    if (i == 0 || i > text.size()) return false;
    return WordCharAt(text, CharBefore(text, i, set), set);
}

size_t CharBefore(std::string_view text, size_t i, Charset set) {
    if (i == 0) return 0;
    // In UTF-8, i - 1 is surely a character's start only when that byte is ASCII; otherwise it may
    // lie inside a sequence.
    if (set != Charset::Utf8 || static_cast<unsigned char>(text[i - 1]) < 0x80) return i - 1;
    return PreviousClusterStart(text, i);
}

size_t CharAfter(std::string_view text, size_t i, Charset set) {
    if (set != Charset::Utf8) return i + 1;
    return NextClusterStart(text, i);
}

} // namespace tarquel
