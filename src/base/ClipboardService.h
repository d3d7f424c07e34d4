// The system clipboard as the editor uses it: one text of document bytes.
// Inside the program the exact bytes are kept, so that copying and pasting
// between windows (DOS-mode windows included) never changes a byte; other
// programs see the same text as characters, decoded through the character
// set of the window it was copied from.
#pragma once

#include "base/Charset.h"

#include <cstddef>
#include <string>

namespace tarquel {

// The text of a copy as the clipboard keeps it: UTF-8, the form other
// programs read, written once where the clipboard stores it (a copied block
// may be hundreds of megabytes, so it is never built twice).
class ClipboardSource {
public:
    virtual ~ClipboardSource() = default;
    // The size of the UTF-8 text in bytes.
    virtual size_t Utf8Size() = 0;
    // Writes exactly Utf8Size() bytes at out.
    virtual void WriteUtf8(char* out) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Replaces the clipboard's contents with the text of a copy from a
    // window in the given set. Decoding a document's bytes through its set
    // and encoding the characters back gives every byte exactly
    // (base/CodePage.h), so this program gets its bytes back from the one
    // stored form. A UTF-8 window's text is its bytes themselves (invalid
    // bytes included; other programs see them as U+FFFD). False when the
    // clipboard could not be written or memory ran out.
    virtual bool SetText(ClipboardSource& text, Charset set) = 0;
    bool SetText(ClipboardSource& text, bool oem) {
        return SetText(text, oem ? Charset::Oem : Charset::Ansi);
    }
    // Whether the clipboard holds text in either form.
    virtual bool HasText() const = 0;
    // The clipboard's text. exact = true: the bytes this program copied,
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
