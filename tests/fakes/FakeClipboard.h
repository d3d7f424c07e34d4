// A clipboard for tests: holds one text, can be told to refuse writing or
// reading, and installs itself for its lifetime.
#pragma once

#include "base/ClipboardService.h"

#include <string>
#include <string_view>

namespace tarquel {

class FakeClipboard final : public ClipboardService {
public:
    FakeClipboard();
    ~FakeClipboard() override;
    FakeClipboard(const FakeClipboard&) = delete;
    FakeClipboard& operator=(const FakeClipboard&) = delete;

    using ClipboardService::SetText;
    bool SetText(ClipboardSource& source, Charset set) override;
    bool HasText() const override { return present; }
    bool GetText(std::string& bytes, bool& exact) override;

    // Puts text there as another program would: UTF-8, not exact.
    void Offer(std::string_view utf8);

    std::string text; // bytes as the program reads them back
    std::string utf8; // what other programs see of the last copy
    bool present = false;
    bool exactText = true;
    bool oemText = false; // the set the last copy was made in
    bool refuseWrite = false;
    bool refuseRead = false;
    int writes = 0;

private:
    ClipboardService* previous;
};

} // namespace tarquel
