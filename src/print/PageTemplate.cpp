/*
 * Expands a header or footer template in a single pass, sending text, name, date and time through
 * a helper that enforces the length limit. The page number is stored as a one-byte placeholder
 * whose index travels with the text, so each page needs just one splice instead of a new
 * expansion.
 */
#include "print/PageTemplate.h"

#include "fs/FileSystemLayer.h"

#include <cstdio>

namespace tarquel {
namespace {

// Appends as much of piece as the limit allows, never cutting a UTF-8
// character in two.
void Append(std::string& out, std::string_view piece) {
    // The limit is compared with size(), so it counts bytes. The test keeps the unsigned
    // subtraction from wrapping.
    size_t room = ExpandedTemplateLimit > out.size() ? ExpandedTemplateLimit - out.size() : 0;
    if (piece.size() > room) {
        // With 2 bytes of room, "aä" (3 bytes) has a continuation byte at index 2, so cut drops to
        // 1 and "a" alone is added.
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(piece[cut]) & 0xC0) == 0x80) --cut;
        piece = piece.substr(0, cut);
    }
    out.append(piece);
}

std::string_view AfterLastSlash(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string ExpandedTemplate::ForPage(int pageNumber) const {
    // Without a usable position the line is the same on every page.
    if (pagePosition < 0 || static_cast<size_t>(pagePosition) >= text.size()) return text;
    auto at = static_cast<size_t>(pagePosition);
    std::string line = text.substr(0, at);
    line += std::to_string(pageNumber);
    // Skipping one byte drops the placeholder: "Seite 1" with position 6 becomes "Seite 12" on
    // page 12.
    line.append(text, at + 1, std::string::npos);
    return line;
}

ExpandedTemplate ExpandTemplate(std::string_view tmpl, std::string_view path,
                                const LocalTime& now) {
    ExpandedTemplate result;
    std::string& out = result.text;
    for (size_t i = 0; i < tmpl.size(); ++i) {
        char c = tmpl[i];
        if (c != '&' || i + 1 >= tmpl.size()) {
            Append(out, std::string_view(&tmpl[i], 1));
            continue;
        }
        char code = tmpl[i + 1];
        if (code >= 'a' && code <= 'z') code = static_cast<char>(code - 'a' + 'A');
        char buffer[48];
        switch (code) {
        case 'N':
            Append(out, NameForMessage(AfterLastSlash(path)));
            break;
        case 'D':
            std::snprintf(buffer, sizeof buffer, "%02d.%02d.%d", now.day, now.month, now.year);
            Append(out, buffer);
            break;
        case 'T':
        case 'U':
            std::snprintf(buffer, sizeof buffer, "%d:%02d", now.hour, now.minute);
            Append(out, buffer);
            break;
        case 'P':
        case 'S':
            // On a full line the code is dropped and pagePosition stays as it was, so it does not
            // point past the text.
            if (out.size() < ExpandedTemplateLimit) {
                result.pagePosition = static_cast<int>(out.size());
                out += '1';
            }
            break;
        default:
            // Not a code: the "&" stands, the next character is read as text.
            Append(out, "&");
            continue;
        }
        ++i;
    }
    return result;
}

} // namespace tarquel
