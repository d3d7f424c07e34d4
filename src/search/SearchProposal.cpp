/*
 * Sets up a search from the active window: the character set flags come first, because
 * ProposeSearchText reads them to decide how the offered bytes are cut and converted.
 */
#include "search/SearchProposal.h"

#include "base/CodePage.h"
#include "base/Utf8.h"
#include "base/WindowKind.h"
#include "search/SearchOptions.h"
#include "text/EditorWindow.h"

namespace tarquel {

void PrepareSearch(SearchOptions& options, const EditorWindow& window, const TextView* view) {
    options.dosCharset = window.DosMode();
    options.utf8Charset = window.Utf8Mode();
    options.markedTextOnly = window.HasBlock();
    // The hex editor, or a missing view, leaves the previous search text in place.
    if (window.Kind() == KindHex || !view) return;
    std::string text;
    CaretOffer found = view->WordAtCaret(text);
    ProposeSearchText(options, found, std::move(text));
}

void ProposeSearchText(SearchOptions& options, CaretOffer found, std::string text) {
    // The selection is itself the term here, so confining the search to it would find just that
    // one spot.
    if (found == CaretOffer::Selection) options.markedTextOnly = false;
    if (options.utf8Charset) {
        // The text as it stands, also with characters that ANSI lacks.
        if (text.size() > SearchOptions::MaxText)
            text.resize(CharStartAt(text, SearchOptions::MaxText));
        options.typedSearch = TypedFromUtf8(text);
        options.searchText = options.typedSearch.ansi;
        return;
    }
    if (text.size() > SearchOptions::MaxText) text.resize(SearchOptions::MaxText);
    // Conversion is in place on the text already cut, with its byte count unchanged.
    if (options.dosCharset) OemToAnsi(text.data(), text.size());
    options.searchText = std::move(text);
}

} // namespace tarquel
