// Line splitting must give the same lines however the text is cut into
// pieces (the read sizes of a load, the pieces of the clipboard reader), and
// the same as a plain byte-by-byte reference.
//
// Input: byte 0 = flags (bit 0: CR-LF-only mode), byte 1 = seed of the piece
// sizes, the rest = the text.
#include "text/SplitLines.h"
#include "text/HugeStringCollection.h"
#include "text/LineStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tarquel;

namespace {

struct Outcome {
    int result = SplitOk;
    std::vector<std::string> lines;
    bool operator==(const Outcome& o) const {
        return result == o.result && (result != SplitOk || lines == o.lines);
    }
};

std::vector<std::string> LinesOf(HugeStringCollection& c) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < c.itemCount(); ++i) {
        // An empty line must be no string, never an empty one.
        if (c.ItemAt(i) && c.StringAt(i).empty()) std::abort();
        lines.emplace_back(c.StringAt(i));
    }
    return lines;
}

Outcome Whole(const std::string& text, bool crlfOnly) {
    HugeStringCollection c(16, 16);
    int32_t count = 0, longest = 0;
    size_t rest = 0;
    Outcome o;
    o.result = SplitLines(text, crlfOnly, true, c, count, longest, rest);
    o.lines = LinesOf(c);
    if (o.result == SplitOk && count != c.itemCount()) std::abort();
    return o;
}

Outcome Pieces(const std::string& text, bool crlfOnly, uint32_t seed) {
    HugeStringCollection c(16, 16);
    int32_t count = 0, longest = 0;
    Outcome o;
    std::string carry;
    size_t at = 0;
    for (;;) {
        seed = seed * 1103515245u + 12345u;
        size_t piece = 1 + (seed >> 16) % 97;
        bool last = at + piece >= text.size();
        std::string buffer = carry + text.substr(at, last ? std::string::npos : piece);
        at += piece;
        size_t rest = 0;
        o.result = SplitLines(buffer, crlfOnly, last, c, count, longest, rest);
        if (o.result != SplitOk || last) break;
        if (rest > buffer.size()) std::abort();
        carry = buffer.substr(rest);
    }
    o.lines = LinesOf(c);
    return o;
}

// Byte by byte, straight from the line-end rule.
Outcome Reference(const std::string& text, bool crlfOnly) {
    Outcome o;
    std::string line;
    auto end = [&] {
        if (line.size() > static_cast<size_t>(LineStore::MaxLineLength))
            o.result = SplitLineTooLong;
        o.lines.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        bool pair = ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (pair) {
            end();
            ++i;
        } else if (!crlfOnly && (ch == '\r' || ch == '\n')) {
            end();
        } else {
            line += ch;
        }
    }
    end();
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    bool crlfOnly = data[0] & 1;
    uint32_t seed = data[1];
    std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    text = text.substr(0, text.find('\0')); // the text ends at a zero byte
    Outcome whole = Whole(text, crlfOnly);
    if (!(whole == Reference(text, crlfOnly))) std::abort();
    if (!(Pieces(text, crlfOnly, seed) == whole)) std::abort();
    return 0;
}
