/*
 * Both parsers pass the typed text through one strict number reader, then apply their own range
 * check; either way a refusal comes back as -1.
 */
#include "search/GotoRequest.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace tarquel {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The whole text as a number, or false.
bool ReadNumber(std::string_view text, bool hex, int64_t& value) {
    text = Trimmed(text);
    if (text.empty()) return false;
    std::string copy(text);
    // Keeps out what strtoll would accept by itself, such as the prefix of "0x1F".
    for (char c : copy) {
        bool digit = c >= '0' && c <= '9';
        bool hexDigit = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !(hex && hexDigit) && c != '-' && c != '+') return false;
    }
    // strtoll sets errno on overflow but never clears it.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(copy.c_str(), &end, hex ? 16 : 10);
    // Signs pass the loop anywhere, but in "1-2" strtoll stops at the '-', so end misses the
    // terminator.
    if (errno != 0 || !end || *end != '\0') return false;
    value = v;
    return true;
}

} // namespace

int64_t ParseGotoTarget(std::string_view text, bool hex) {
    int64_t value = 0;
    if (!ReadNumber(text, hex, value)) return GotoInvalid;
    if (value < 0 || (!hex && value < 1)) return GotoInvalid;
    return value;
}

int64_t ParseMarkField(std::string_view text, bool hex) {
    int64_t value = 0;
    if (!ReadNumber(text, hex, value)) return -1;
    if (value < 0 || (!hex && value == 0)) return -1;
    // MarkRequest holds lines as int32_t: 2147483648 is refused, while addresses keep 64 bits.
    if (!hex && value > INT32_MAX) return -1;
    return value;
}

} // namespace tarquel
