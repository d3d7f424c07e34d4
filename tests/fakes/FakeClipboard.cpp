#include "fakes/FakeClipboard.h"

namespace tarquel {

FakeClipboard::FakeClipboard() : previous(&Clipboard()) {
    SetClipboard(this);
}

FakeClipboard::~FakeClipboard() {
    SetClipboard(previous == this ? nullptr : previous);
}

bool FakeClipboard::SetText(std::string_view bytes) {
    if (refuseWrite) return false;
    ++writes;
    text.assign(bytes);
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

void FakeClipboard::Offer(std::string_view bytes) {
    text.assign(bytes);
    present = true;
    exactText = false;
}

} // namespace tarquel
