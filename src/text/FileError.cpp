/*
 * Builds the text and caption of the box shown when a file cannot be opened or saved.
 * FileErrorText shortens the path, capitalises it unless long names are wanted, joins it with
 * phrases from the string table and limits the length last. The helpers work on the UTF-8 bytes
 * directly, without decoding them.
 */
#include "text/FileError.h"

#include "base/StringTable.h"

namespace tarquel {

namespace {

// Capitals of a UTF-8 path: ASCII letters and the Latin-1 letters a-umlaut
// and friends (U+00E0..U+00FE without U+00F7), which is what capitals mean in
// the program's character set.
std::string Capitals(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0 to U+00FE are stored as C3 A0 to C3 BE, so taking 0x20 off the second byte
            // gives the capital: C3 A4 becomes C3 84.
            unsigned char next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return out;
}

// The first limit characters of UTF-8 text, never cutting a character.
std::string LimitCharacters(const std::string& text, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // continuation
        // The cut falls on the first byte of the character after the limit, so the last one kept
        // is whole.
        if (characters == limit) return text.substr(0, i);
        ++characters;
    }
    return text;
}

} // namespace

std::string ShortenPathForMessage(const std::string& path) {
    size_t slashes = 0;
    for (char c : path) slashes += c == '/';
    if (slashes <= 3) return path;
    // More than three slashes guarantee that the second and the second to last are different ones,
    // so the two kept parts never overlap.
    size_t second = path.find('/', path.find('/') + 1);
    size_t last = path.rfind('/');
    size_t secondToLast = path.rfind('/', last - 1);
    return path.substr(0, second + 1) + "..." + path.substr(secondToLast);
}

FileErrorBox FileErrorText(const std::string& path, int messageId, bool opening, bool insertOrBlock,
                           bool longNames) {
    FileErrorBox box;
    std::string shown = ShortenPathForMessage(path);
    if (!longNames) shown = Capitals(shown);
    std::string middle(String(CannotBeText));
    std::string verb(String(opening ? OpenedVerbText : SavedVerbText));
    if (auto at = middle.find("%s"); at != std::string::npos) middle.replace(at, 2, verb);
    box.text = shown + middle;
    if (messageId != NoMemoryToLoadText) box.text += String(TheFileText);
    box.text += String(messageId);
    // Limiting the joined text drops the end of the reason first, not the path.
    box.text = LimitCharacters(box.text, MaxFileErrorLength);
    box.caption = Caption(opening ? (insertOrBlock ? 20 : 17) : (insertOrBlock ? 21 : 18));
    return box;
}

} // namespace tarquel
