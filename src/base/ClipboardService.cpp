#include "base/ClipboardService.h"

#include <utility>

namespace tarquel {

namespace {

// Keeps the text inside the process: used by tools and tests without a
// window system.
class MemoryClipboard final : public ClipboardService {
public:
    bool SetText(std::string bytes, bool) override {
        text = std::move(bytes);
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
