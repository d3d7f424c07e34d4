// The clipboard service on the window system's clipboard: plain text for
// other programs (the bytes decoded through code page 1252) and the exact
// bytes under a private MIME type for this program.
#pragma once

#include "base/ClipboardService.h"

namespace tarquel {

class QtClipboard final : public ClipboardService {
public:
    static constexpr const char* BytesMimeType = "application/x-tarquel-bytes";

    bool SetText(std::string_view bytes) override;
    bool HasText() const override;
    bool GetText(std::string& bytes, bool& exact) override;
};

} // namespace tarquel
