// Parses arbitrary command-line text and checks the request against a second,
// plainly written parser of the same rules, and against the properties every
// request must have.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace {

using tarquel::OpenRequest;

// abort works in every build, unlike assert, which NDEBUG removes, and the fuzzer records it as a
// crash together with the input.
void Check(bool condition) {
    if (!condition) std::abort();
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (Digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leading decimal digits of at most limit characters.
long long Decimal(std::string_view s, size_t limit) {
    // The limit also keeps n small: the callers allow 5 or 6 digits, so it can't exceed 999999.
    long long n = 0;
    for (size_t i = 0; i < s.size() && i < limit && Digit(s[i]); ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// What the standard hexadecimal conversion reads from at most 8 characters:
// white space, a sign, an optional 0x before a digit, then the digits.
long long Hex(std::string_view s) {
    // The cut comes first, so blanks, sign and prefix use up some of the 8 characters: "0x1234567"
    // is read as 0x123456. It also bounds the value at 0xFFFFFFFF, which fits into long long.
    s = s.substr(0, 8);
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // The prefix is skipped only if a hexadecimal digit follows. Otherwise, as in "0xg", the loop
    // below reads the 0 and stops at the x.
    if (i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
        HexValue(s[i + 2]) >= 0)
        i += 2;
    long long n = 0;
    for (; i < s.size() && HexValue(s[i]) >= 0; ++i) n = n * 16 + HexValue(s[i]);
    return negative ? -n : n;
}

OpenRequest Reference(std::string_view text, bool& named) {
    // Text behind a zero byte is ignored, as in a C string.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t blank = text.find(' ', start);
        std::string piece(
            text.substr(start, blank == std::string_view::npos ? blank : blank - start));
        // An empty piece ends the whole parse, not just this piece. A leading blank therefore
        // gives an empty request, and in "/L5  /P" with two blanks the /P is never seen.
        if (piece.empty()) break;
        pieces.push_back(piece);
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    OpenRequest r;
    int nameState = 0; // 0 none yet, 1 collecting, 2 ended by a switch
    bool hexSeen = false, dos = false;
    for (const std::string& piece : pieces) {
        // Pieces without a slash form the name until a switch follows it: "my file.txt /P more"
        // gives "my file.txt", and "more" is dropped. Switches before the name don't end it,
        // because the state is still 0 then.
        if (piece[0] != '/') {
            if (nameState == 0) {
                r.fileName = piece[0] == '"' ? piece.substr(1) : piece;
                nameState = 1;
            } else if (nameState == 1) {
                r.fileName += " " + piece;
            }
            continue;
        }
        if (nameState == 1) nameState = 2;
        std::string arg = piece.size() > 2 ? piece.substr(2) : "";
        char letter = piece.size() > 1 ? piece[1] : 0;
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        // Lines count from 1 on the command line and from 0 in the request, so /L5 stores 4 and
        // /L0 is raised to 0. Once the position isn't 0, later /L switches are ignored: "/L5 /L9"
        // keeps 4, but "/L1 /L9" ends with 8.
        if (letter == 'L' && r.position == 0 && !arg.empty() && Digit(arg[0])) {
            r.position = static_cast<int32_t>(std::max(Decimal(arg, 6) - 1, 0LL));
        } else if (letter == 'C' && r.column == 0 && !arg.empty() && Digit(arg[0])) {
            // Five digits reach up to 99999, more than int16_t holds, so the value is capped
            // before the cast: /C40000 gives 32767.
            r.column = static_cast<int16_t>(std::min(std::max(Decimal(arg, 5) - 1, 0LL), 32767LL));
        } else if (letter == 'H' && !hexSeen) {
            // The first /H overwrites what an earlier /L or /C has set; later ones are ignored.
            // /H1F gives position 31 and column 1, a bare /H gives 0 and 0.
            hexSeen = true;
            r.hexMode = true;
            r.column = arg.empty() ? 0 : 1;
            r.position =
                arg.empty() ? 0
                            : static_cast<int32_t>(std::min(std::max(Hex(arg), 0LL), 0x7FFFFFFFLL));
        } else if (letter == 'D') {
            dos = true;
        } else if (letter == 'P') {
            r.print = true;
        }
    }
    // An opening quote was already removed when the name began, so the first quote left is the
    // closing one: from "a b" c in the command line only a b remains.
    r.fileName = r.fileName.substr(0, r.fileName.find('"'));
    // A name that is too long is dropped whole, not shortened. The length is that of the name
    // after the cut at the quote.
    if (r.fileName.size() > OpenRequest::MaxNameLength) r.fileName.clear();
    // Decided only after the loop, because /D may stand before the name. Without a name it has no
    // effect.
    r.dosMode = dos && !r.fileName.empty();
    named = !r.fileName.empty();
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    OpenRequest request;
    bool named = tarquel::ParseCommandLine(text, request);

    // These properties need no second parser. They are checked first, so a request that breaks one
    // stops here and not at the less telling comparison below.
    Check(named == !request.fileName.empty());
    Check(request.fileName.find('"') == std::string::npos);
    Check(request.fileName.size() <= OpenRequest::MaxNameLength);
    Check(request.position >= 0 && request.column >= 0);
    Check(!request.dosMode || named);
    Check(!request.hexMode || request.column >= 0);
    // Each parsed request must survive encoding and decoding unchanged.
    auto block = tarquel::EncodeOpenRequest(request);
    Check(block && tarquel::DecodeOpenRequest(*block) == request);

    bool referenceNamed = false;
    // Both the request and the return value must agree, so a deliberate change to the rules in
    // ParseCommandLine has to be made in Reference too.
    Check(Reference(text, referenceNamed) == request);
    Check(referenceNamed == named);
    return 0;
}
