// The system clipboard as the editor uses it: one text of code-page bytes.
// Other programs see it as plain text decoded through code page 1252 (the
// bytes unchanged); inside the program a private format carries the exact
// bytes, so that copying and pasting between windows (DOS-mode windows
// included) never changes a byte.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Replaces the clipboard's contents with bytes; false when the clipboard
    // could not be written.
    virtual bool SetText(std::string_view bytes) = 0;
    // Whether the clipboard holds text in either form.
    virtual bool HasText() const = 0;
    // The clipboard's text as bytes; exact tells whether they came from the
    // program's private format (else they were encoded from plain text, with
    // characters that code page 1252 lacks as '?'). False when there is no
    // text or it could not be read.
    virtual bool GetText(std::string& bytes, bool& exact) = 0;
};

// The clipboard in use: a process-wide in-memory one until the program (or a
// test) installs another.
ClipboardService& Clipboard();
// Installs service (not owned); nullptr restores the in-memory clipboard.
void SetClipboard(ClipboardService* service);

} // namespace tarquel
