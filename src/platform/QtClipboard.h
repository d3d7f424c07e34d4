// The clipboard service on the window system's clipboard. A copy is kept
// once, as the UTF-8 text that other programs read, in the clipboard's data
// object; this program encodes it back through the character set it was
// copied in and so gets its bytes exactly, and another copy of the program
// gets those bytes under a private MIME type.
#pragma once

#include "base/ClipboardService.h"

namespace tarquel {

class QtClipboard final : public ClipboardService {
public:
    static constexpr const char* BytesMimeType = "application/x-tarquel-bytes";

    using ClipboardService::SetText;
    bool SetText(ClipboardSource& text, Charset set) override;
    bool HasText() const override;
    bool GetText(std::string& text, bool& exact) override;
};

} // namespace tarquel
