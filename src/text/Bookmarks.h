// The ten bookmarks of a text editor ("Textmarke setzen" 0 to 9). Each is a
// position or unset (NoPosition). Every recorded edit moves them so that they
// keep pointing at the same text.
#pragma once

#include "text/TextPosition.h"

#include <array>
#include <cstdint>
#include <span>

namespace tarquel {

class Bookmarks {
public:
    static constexpr int Count = 10;

    Bookmarks() { Clear(); }
    void Clear() { marks.fill(NoPosition); }
    // n outside 0..9 is ignored / unset.
    void Set(int n, TextPosition position);
    TextPosition Get(int n) const;
    bool IsSet(int n) const { return Get(n).line >= 0; }

    // A stream edit removed or inserted the text from start up to end.
    void AdjustStream(bool insertion, TextPosition start, TextPosition end);
    // A column edit over lines firstLine..firstLine+lineCount-1: in line i the
    // bytes from column(i) - pads[i] up to column(i) + lengths[i] were removed
    // or inserted, column(i) being columns[i] (a UTF-8 window) or, when
    // columns is empty, column. Empty pads mean no padding; empty lengths mean
    // every line has uniformLength.
    void AdjustColumn(bool insertion, int32_t firstLine, int32_t lineCount, int column,
                      std::span<const uint16_t> columns, std::span<const uint16_t> pads,
                      std::span<const uint16_t> lengths, int uniformLength);

private:
    std::array<TextPosition, Count> marks;
};

} // namespace tarquel
