// The clipboard service on the window system's clipboard. A copy is kept as
// the document's bytes, once, in the clipboard's data object: this program
// reads them back exactly, another copy of it gets them under a private MIME
// type, and other programs get plain text, decoded through the character set
// of the window the text came from when they ask for it.
#pragma once

#include "base/ClipboardService.h"

namespace tarquel {

class QtClipboard final : public ClipboardService {
public:
    static constexpr const char* BytesMimeType = "application/x-tarquel-bytes";

    bool SetText(std::string bytes, bool oem) override;
    bool HasText() const override;
    bool GetText(std::string& text, bool& exact) override;
};

} // namespace tarquel
