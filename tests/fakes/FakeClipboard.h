// A clipboard for tests: holds one text, can be told to refuse writing or
// reading, and installs itself for its lifetime.
#pragma once

#include "base/ClipboardService.h"

#include <string>

namespace tarquel {

class FakeClipboard final : public ClipboardService {
public:
    FakeClipboard();
    ~FakeClipboard() override;
    FakeClipboard(const FakeClipboard&) = delete;
    FakeClipboard& operator=(const FakeClipboard&) = delete;

    bool SetText(std::string_view bytes) override;
    bool HasText() const override { return present; }
    bool GetText(std::string& bytes, bool& exact) override;

    // Puts text there as another program would (not exact).
    void Offer(std::string_view bytes);

    std::string text;
    bool present = false;
    bool exactText = true;
    bool refuseWrite = false;
    bool refuseRead = false;
    int writes = 0;

private:
    ClipboardService* previous;
};

} // namespace tarquel
