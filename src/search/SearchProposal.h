// What "Suchen" and "Ersetzen" take from the active window before their
// dialog opens: the window's character set, whether only the marked text is
// searched, and the search text proposed from the caret.
#pragma once

#include "text/TextView.h"

#include <string>

namespace tarquel {

class EditorWindow;
struct SearchOptions;

// The character set and the marked-text switch from window; outside the hex
// editor also the proposal of view (the same window as a text view, or null)
// as ProposeSearchText makes it.
void PrepareSearch(SearchOptions& options, const EditorWindow& window, const TextView* view);

// text, what the window offered at the caret (found says what it was), in
// the window's character set (options.dosCharset, options.utf8Charset),
// becomes the search text: cut to the dialog's field (in a UTF-8 window
// between characters, the typed form keeping what the ANSI set lacks), DOS
// text turned into ANSI. A selection within a line clears markedTextOnly;
// nothing offered leaves an empty search text.
void ProposeSearchText(SearchOptions& options, CaretOffer found, std::string text);

} // namespace tarquel
