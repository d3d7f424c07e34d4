// The small dialogs of the hex window's commands: go to a 64-bit address,
// mark a range of addresses, and the question per hit of a replace with
// confirmation. Search and replace use the program's search dialog.
#pragma once

#include "base/ReplaceQuery.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace tarquel {

// Go to: -2 cancelled, -1 empty or no hexadecimal number, else the address.
// The history holds the texts typed before, newest first.
int64_t AskHexAddress(QWidget* owner, int64_t maximum, std::vector<std::string>& history);

// Mark range: true on OK with both addresses read (hexadecimal, not negative).
bool AskHexMarkRange(QWidget* owner, int64_t& from, int64_t& to);

// "Soll diese Textstelle ersetzt werden ?" with Ja, Nein, Alle ersetzen and
// Abbruch, at the left edge of the window.
class HexReplaceQuestion : public ReplaceQuery {
public:
    explicit HexReplaceQuestion(QWidget* window) : window(window) {}
    ReplaceAnswer Ask(int64_t line, int32_t column, int32_t length) override;

private:
    QWidget* window;
};

} // namespace tarquel
