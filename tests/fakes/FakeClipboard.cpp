/*
 * Keeps copied text in memory and puts itself in place of the program's clipboard until it is
 * destroyed.
 */
#include "fakes/FakeClipboard.h"

#include "base/CodePage.h"

namespace tarquel {

FakeClipboard::FakeClipboard() : previous(&Clipboard()) {
    SetClipboard(this);
}

FakeClipboard::~FakeClipboard() {
    // Null is passed if the saved pointer is this object, which is about to vanish.
    SetClipboard(previous == this ? nullptr : previous);
}

bool FakeClipboard::SetText(ClipboardSource& source, Charset set) {
    if (refuseWrite) return false;
    ++writes;
    utf8.assign(source.Utf8Size(), '\0');
    source.WriteUtf8(utf8.data());
    size_t lacking = 0;
    // The count of characters lacking in the code page is required by the call but not used.
    text = set == Charset::Utf8 ? utf8 : Utf8ToCodePage(utf8, set == Charset::Oem, lacking);
    oemText = set == Charset::Oem;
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
