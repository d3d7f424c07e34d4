// The record every search command fills: the search and replacement texts
// (with their DOS-character-set copies) and the option flags. The search
// commands share one instance, the multiple replace has one of its own and
// every multiple-replace group keeps a copy for its four stored options.
// The flags are the record's SearchFlags, the part the settings keep, so a
// flag is declared once and the record hands its flags over whole.
//
// Texts are bytes of the ANSI set after caret notation, counted strings that
// are never cut at a zero byte.
#pragma once

#include "settings/SearchFlags.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

struct SearchOptions : SearchFlags {
    // A text holds at most this many bytes (the dialogs' limit).
    static constexpr size_t MaxText = 79;

    std::string searchText;
    std::string replaceText;
    std::string oemSearchText;   // searchText in the DOS set, made when a search starts
    std::string oemReplaceText;  // replaceText in the DOS set, made when a replace starts
    std::string utf8ReplaceText; // replaceText as UTF-8, made when a replace starts
    // A text as the user typed it, which may hold characters the ANSI set
    // lacks (Greek, Japanese, ...): its UTF-8 and the ANSI form it was given
    // to searchText / replaceText as (lacking characters there as "?"). It
    // stands for the text only while that still equals ansi; UTF-8 windows
    // search and insert it, other windows cannot find a text with lacking
    // characters. Never stored.
    struct TypedText {
        std::string ansi;
        std::string utf8;
        bool lacking = false;
    };
    TypedText typedSearch;
    TypedText typedReplace;
    // The window reads its bytes as UTF-8: the texts are searched and
    // inserted as UTF-8 (before the DOS set); never stored.
    bool utf8Charset = false;

    // The stored form of the four group options: their bits of the flags'
    // stored form (4 matchCase, 8 wholeWords, 16 dosCharset, 256
    // regularExpressions). Setting them leaves the other flags as they are.
    static constexpr int StoredGroupOptions = 4 | 8 | 16 | 256;
    int StoredOptions() const;
    void SetStoredOptions(int bits);

    // The nine flags, as the settings keep them (Options S_FL).
    SearchFlags& Flags() { return *this; }
    const SearchFlags& Flags() const { return *this; }

    // Fills oemSearchText / oemReplaceText from the ANSI texts.
    void MakeOemSearchText();
    void MakeOemReplaceText();
    void MakeUtf8ReplaceText();
    // The texts as UTF-8: the typed form while it stands for the text, else
    // the UTF-8 of the ANSI text.
    std::string Utf8SearchText() const;
    std::string Utf8ReplaceText() const;
    // The search (replacement) text holds characters that the ANSI set lacks.
    bool SearchLacksAnsi() const { return typedSearch.lacking && typedSearch.ansi == searchText; }
    bool ReplaceLacksAnsi() const {
        return typedReplace.lacking && typedReplace.ansi == replaceText;
    }
    // The pattern and the replacement in the document's character set.
    const std::string& Pattern() const { return dosCharset ? oemSearchText : searchText; }
    const std::string& Replacement() const {
        return utf8Charset ? utf8ReplaceText : dosCharset ? oemReplaceText : replaceText;
    }
};

// Rewrites control characters typed as caret notation: "^^" is one caret,
// "^" plus a letter (either case) or one of "[\]" is that character's code
// minus 64 ("^I" tab, "^M" carriage return, "^[" escape); any other caret
// stays ("^@" too). A text shorter than two bytes stays as it is.
void ExpandCaretNotation(std::string& text);

// The typed form of a UTF-8 text: its ANSI form (lacking characters as "?")
// and whether any were lacking.
SearchOptions::TypedText TypedFromUtf8(std::string_view utf8);

// A text history, newest first: text goes to the front unless it equals the
// newest entry (exactly, or without regard to ASCII case when ignoreCase);
// beyond limit entries the oldest are dropped. Empty texts are not kept.
void RememberInHistory(std::vector<std::string>& history, const std::string& text,
                       size_t limit = 30, bool ignoreCase = false);

} // namespace tarquel
