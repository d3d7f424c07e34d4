// The system clipboard as the editor uses it: one text of document bytes.
// Inside the program the exact bytes are kept, so that copying and pasting
// between windows (DOS-mode windows included) never changes a byte; other
// programs see the same text as characters, decoded through the character
// set of the window it was copied from.
#pragma once

#include <string>

namespace tarquel {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Replaces the clipboard's contents with bytes of the OEM set (oem) or
    // the ANSI set. The service takes the bytes over (move them in: a copied
    // block may be hundreds of megabytes). False when the clipboard could
    // not be written.
    virtual bool SetText(std::string bytes, bool oem) = 0;
    // Whether the clipboard holds text in either form.
    virtual bool HasText() const = 0;
    // The clipboard's text. exact = true: the bytes this program put there,
    // unchanged; exact = false: another program's text as UTF-8, for the
    // caller to encode into its window's character set. False when there is
    // no text or it could not be read.
    virtual bool GetText(std::string& text, bool& exact) = 0;
};

// The clipboard in use: a process-wide in-memory one until the program (or a
// test) installs another.
ClipboardService& Clipboard();
// Installs service (not owned); nullptr restores the in-memory clipboard.
void SetClipboard(ClipboardService* service);

} // namespace tarquel
