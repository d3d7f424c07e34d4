/*
 * Converts the search and replacement texts between the ANSI set, the DOS set and UTF-8, moves the
 * four group options in and out of the flags, and keeps text histories. The DOS and UTF-8 copies
 * do not follow later changes of searchText or replaceText, so the matching Make call has to come
 * after the last change and before Pattern() or Replacement() reads the copy.
 */
#include "search/SearchOptions.h"

#include "base/CodePage.h"

#include <algorithm>

namespace tarquel {

int SearchOptions::StoredOptions() const {
    return Bits() & StoredGroupOptions;
}

void SearchOptions::SetStoredOptions(int bits) {
    // Bits outside the mask are kept from the record and dropped from the argument. With 256 as
    // the record's sole stored option, bits = 12 clears regularExpressions and sets matchCase and
    // wholeWords. The assignment goes through the SearchFlags base, so the texts stay untouched.
    Flags() = FromBits(
        static_cast<uint32_t>((Bits() & ~StoredGroupOptions) | (bits & StoredGroupOptions)));
}

void SearchOptions::MakeOemSearchText() {
    oemSearchText = searchText;
    AnsiToOem(oemSearchText.data(), oemSearchText.size());
}

void SearchOptions::MakeOemReplaceText() {
    oemReplaceText = replaceText;
    AnsiToOem(oemReplaceText.data(), oemReplaceText.size());
}

void SearchOptions::MakeUtf8ReplaceText() {
    utf8ReplaceText = Utf8ReplaceText();
}

namespace {
std::string Utf8Of(const SearchOptions::TypedText& typed, const std::string& ansi) {
    // A typed form left over from an earlier text no longer equals ansi and is passed over.
    if (!typed.utf8.empty() && typed.ansi == ansi) return typed.utf8;
    std::string utf8(Utf8SizeOf(ansi, false), '\0');
    DecodeToUtf8(ansi, false, utf8.data());
    return utf8;
}
} // namespace

std::string SearchOptions::Utf8SearchText() const {
    return Utf8Of(typedSearch, searchText);
}

std::string SearchOptions::Utf8ReplaceText() const {
    return Utf8Of(typedReplace, replaceText);
}

SearchOptions::TypedText TypedFromUtf8(std::string_view utf8) {
    SearchOptions::TypedText typed;
    size_t lacking = 0;
    typed.ansi = Utf8ToCodePage(utf8, false, lacking);
    typed.utf8 = std::string(utf8);
    typed.lacking = lacking > 0;
    return typed;
}

void ExpandCaretNotation(std::string& text) {
    if (text.size() < 2) return;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '^' && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 'a' && next <= 'z') next = static_cast<unsigned char>(next - 32);
            // 'i' (0x69) is first raised to 'I' (0x49) and then gives 9, a tab. '@' (0x40) lies
            // just below the range, so this notation cannot produce a zero byte.
            if (next >= 0x41 && next <= 0x5E) {
                out.push_back(next == '^' ? '^' : static_cast<char>(next - 64));
                // Both bytes are used up, so "^^I" becomes "^I" and not a caret and a tab.
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    text = std::move(out);
}

namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}
} // namespace

void RememberInHistory(std::vector<std::string>& history, const std::string& text, size_t limit,
                       bool ignoreCase) {
    if (text.empty()) return;
    bool same = !history.empty() &&
                (ignoreCase ? SameIgnoringCase(history.front(), text) : history.front() == text);
    // Older entries are not compared: remembering "a" in {"b", "a"} gives {"a", "b", "a"}. On a
    // match the newest entry keeps its old spelling.
    if (!same) history.insert(history.begin(), text);
    if (history.size() > limit) history.resize(limit);
}

} // namespace tarquel
