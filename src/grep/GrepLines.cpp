/*
 * Writes the lines of the result document and reads them back, so the two halves depend on each
 * other's format. FileLine and the two prefix functions put a line's kind in its first byte and
 * its path or number behind it, and ClassifyResultLine and PathOfFileLine take them from those
 * same places. ShownUtf8Line and ShownName turn UTF-8 into one byte per character for display.
 */
#include "grep/GrepLines.h"

#include "base/CodePage.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdio>

namespace tarquel {

std::string FileLine(char kindMark, std::string_view path, const HitFileFacts* facts) {
    std::string line;
    line.reserve(path.size() + 64);
    line += kindMark;
    line += "  ";
    line += path;
    if (facts) {
        char info[96];
        std::snprintf(info, sizeof info, "\t  %lld Byte     %02d.%02d.%d     %d:%02d%s",
                      static_cast<long long>(facts->size), facts->day, facts->month, facts->year,
                      facts->hour, facts->minute, facts->readOnly ? "     RO" : "");
        line += info;
    }
    return line;
}

std::string TextHitPrefix(int64_t lineNumber) {
    char text[32];
    std::snprintf(text, sizeof text, "%6lld: ", static_cast<long long>(lineNumber));
    return text;
}

std::string ByteHitPrefix(int64_t offset) {
    char text[32];
    std::snprintf(text, sizeof text, "x%08llX: ", static_cast<unsigned long long>(offset));
    return text;
}

SnippetSpan SnippetFor(int64_t hitOffset, int64_t patternLength, int64_t fileSize) {
    SnippetSpan span;
    span.start = std::max<int64_t>(0, hitOffset - 16);
    // Rounding the pattern down loses at most 9 bytes, so at least 31 bytes follow the hit unless
    // the file ends. Hit 100, pattern 25, size 1000: start 84, length 20 + 56 = 76.
    span.length =
        std::min(patternLength / 10 * 10 + 56, std::max<int64_t>(0, fileSize - span.start));
    return span;
}

void CleanSnippet(std::string& bytes) {
    // Bytes are replaced one for one, so columns counted in the snippet stay right.
    for (char& c : bytes) {
        if (c == '\0' || c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
}

bool IsFileLine(std::string_view line) {
    // Text hits start with a blank or digit, so a '-' in the found text itself does not count.
    return !line.empty() && (line[0] == '-' || line[0] == '+' || line[0] == '*');
}

std::string PathOfFileLine(std::string_view line) {
    if (line.size() <= 3) return {};
    std::string_view rest = line.substr(3);
    return std::string(rest.substr(0, rest.find('\t')));
}

namespace {

// The number before the first colon among the first 12 bytes; -1 when
// there is none or it does not read.
int64_t NumberBeforeColon(std::string_view line, bool hex) {
    // The limit keeps a colon in the found text from being taken for the prefix's.
    std::string_view head = line.substr(0, 12);
    size_t colon = head.find(':');
    if (colon == std::string_view::npos) return -1;
    // In hex the leading 'x' is skipped; the caller guarantees it is there.
    std::string_view digits = head.substr(hex ? 1 : 0, colon - (hex ? 1 : 0));
    size_t first = digits.find_first_not_of(' ');
    if (first == std::string_view::npos) return -1;
    digits = digits.substr(first);
    int64_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return -1;
        // At most 11 digits fit before the colon, so this cannot overflow.
        value = value * (hex ? 16 : 10) + d;
    }
    return value;
}

} // namespace

HitTarget ClassifyResultLine(std::string_view line) {
    HitTarget target;
    if (line.size() < 2) return target;
    switch (line[0]) {
    case '#':
        target.kind = HitTarget::Kind::AccessLine;
        break;
    case '-':
    case '*':
        target.kind = HitTarget::Kind::TextFile;
        break;
    case '+':
        target.kind = HitTarget::Kind::BinaryFile;
        break;
    case 'x':
        target.kind = HitTarget::Kind::ByteHit;
        target.position = NumberBeforeColon(line, true);
        break;
    default: {
        target.kind = HitTarget::Kind::TextHit;
        int64_t n = NumberBeforeColon(line, false);
        // "   128: " gives 127; 0 or an unreadable number gives -1.
        target.position = n > 0 ? n - 1 : -1;
        break;
    }
    }
    return target;
}

std::string GrepTitle(std::string_view searchText, std::string_view fileSpecs) {
    std::string title = "Grep: \"";
    title += searchText.empty() ? fileSpecs : searchText;
    title += '"';
    return title;
}

std::string ShownUtf8Line(std::string_view utf8, std::vector<int32_t>* columns) {
    std::string out;
    out.reserve(utf8.size());
    if (columns) columns->assign(utf8.size() + 1, 0);
    for (size_t at = 0; at < utf8.size();) {
        Utf8Char c = DecodeUtf8(utf8, at);
        // All bytes of a character share its column: a two-byte character after "a" gives 0, 1, 1,
        // 2.
        if (columns) {
            for (int k = 0; k < c.length; ++k)
                (*columns)[at + static_cast<size_t>(k)] = static_cast<int32_t>(out.size());
        }
        at += static_cast<size_t>(c.length);
        if (c.codePoint == 0xFEFF) continue; // the byte-order mark
        int byte = c.codePoint == InvalidUtf8 ? -1 : EncodeChar(c.codePoint, false);
        out += byte < 0 ? ShownLacking : static_cast<char>(byte);
    }
    if (columns) columns->back() = static_cast<int32_t>(out.size());
    return out;
}

std::string ShownName(std::string_view path) {
    Utf8Validator validator;
    validator.Feed(path.data(), path.size());
    validator.Finish();
    if (!validator.Valid() || !validator.Detects()) return std::string(path);
    return ShownUtf8Line(path, nullptr);
}

} // namespace tarquel
