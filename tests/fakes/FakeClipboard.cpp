#include "fakes/FakeClipboard.h"

#include <utility>

namespace tarquel {

FakeClipboard::FakeClipboard() : previous(&Clipboard()) {
    SetClipboard(this);
}

FakeClipboard::~FakeClipboard() {
    SetClipboard(previous == this ? nullptr : previous);
}

bool FakeClipboard::SetText(std::string bytes, bool oem) {
    if (refuseWrite) return false;
    ++writes;
    text = std::move(bytes);
    oemText = oem;
    present = true;
    exactText = true;
    return true;
}

bool FakeClipboard::GetText(std::string& bytes, bool& exact) {
    if (refuseRead || !present) return false;
    bytes = text;
    exact = exactText;
    return true;
}

void FakeClipboard::Offer(std::string_view utf8) {
    text.assign(utf8);
    present = true;
    exactText = false;
}

} // namespace tarquel
