/*
 * Keeps a replaceable pointer to the clipboard in use, with an in-memory one as fallback.
 * Clipboard() reads the pointer at each call, so SetClipboard takes effect from the next call on.
 */
#include "base/ClipboardService.h"

#include "base/CodePage.h"

namespace tarquel {

namespace {

// Keeps the text inside the process: used by tools and tests without a
// window system.
class MemoryClipboard final : public ClipboardService {
public:
    using ClipboardService::SetText;
    bool SetText(ClipboardSource& source, Charset set) override {
        std::string utf8(source.Utf8Size(), '\0');
        source.WriteUtf8(utf8.data());
        size_t lacking = 0;
        // Text from an ANSI or OEM window is encoded back to its bytes, which is why GetText can
        // report it as exact. The count of lacking characters is not used.
        text = set == Charset::Utf8 ? std::move(utf8)
                                    : Utf8ToCodePage(utf8, set == Charset::Oem, lacking);
        present = true;
        return true;
    }
    bool HasText() const override { return present; }
    bool GetText(std::string& bytes, bool& exact) override {
        if (!present) return false;
        bytes = text;
        exact = true;
        return true;
    }

private:
    std::string text;
    bool present = false;
};

// Returns a reference so that SetClipboard can assign through it.
ClipboardService*& Installed() {
    static ClipboardService* installed = nullptr;
    return installed;
}

} // namespace

ClipboardService& Clipboard() {
    static MemoryClipboard memory;
    ClipboardService* installed = Installed();
    return installed ? *installed : memory;
}

void SetClipboard(ClipboardService* service) {
    Installed() = service;
}

} // namespace tarquel
