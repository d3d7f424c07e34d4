// The clipboard service on the window system's clipboard. A copy is kept
// once, as the UTF-8 text that other programs read, in the clipboard's data
// object; this program encodes it back through the character set it was
// copied in and so gets its bytes exactly, and another copy of the program
// gets those bytes under a private MIME type.
#pragma once

#include "base/ClipboardService.h"

#include <QMetaObject>

namespace tarquel {

// Whether the clipboard holds text is asked of the window system once after
// each change of the clipboard (its change signal), not at every menu
// rebuild or toolbar update: under X11 each question is a round trip to the
// clipboard's owner, and a busy owner stalls the program for seconds each.
class QtClipboard final : public ClipboardService {
public:
    static constexpr const char* BytesMimeType = "application/x-tarquel-bytes";

    QtClipboard();
    ~QtClipboard() override;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    using ClipboardService::SetText;
    bool SetText(ClipboardSource& text, Charset set) override;
    bool HasText() const override;
    bool GetText(std::string& text, bool& exact) override;

    // How often the window system was asked whether there is text.
    int TextQueries() const { return queries; }

private:
    QMetaObject::Connection changed;
    mutable bool known = false; // hasText answers for the clipboard as it is
    mutable bool hasText = false;
    mutable int queries = 0;
};

} // namespace tarquel
