// The small dialogs of the hex window's commands: go to an address, mark a
// range of addresses, search and replace (with the hex-string option), and
// the question per hit of a replace with confirmation.
#pragma once

#include "base/ReplaceQuery.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace tarquel {

struct SearchOptions;

// Go to: -2 cancelled, -1 empty or no hexadecimal number, else the address.
// The history holds the texts typed before, newest first.
int64_t AskHexAddress(QWidget* owner, int64_t maximum, std::vector<std::string>& history);

// Mark range: true on OK with both addresses read (hexadecimal, not negative).
bool AskHexMarkRange(QWidget* owner, int64_t& from, int64_t& to);

// The search (replace false) or replace dialog of a hex window; true on OK
// with a search text. The histories are updated as the dialogs do.
bool AskHexSearch(QWidget* owner, SearchOptions& options, bool replace,
                  std::vector<std::string>& searchHistory,
                  std::vector<std::string>& replaceHistory);

// "Soll diese Textstelle ersetzt werden ?" with Ja, Nein, Alle ersetzen and
// Abbruch, at the left edge of the window.
class HexReplaceQuestion : public ReplaceQuery {
public:
    explicit HexReplaceQuestion(QWidget* window) : window(window) {}
    ReplaceAnswer Ask(int32_t line, int32_t column, int32_t length) override;

private:
    QWidget* window;
};

} // namespace tarquel
