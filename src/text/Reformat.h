// "Formatieren": rewrapping lines to a number of columns or to the window
// width, optionally joining the lines between empty lines into paragraphs.
//
// Paragraphs are formed from the range one after another: without joining
// every line is one; with joining every run of non-empty lines. A paragraph's
// text is broken where automatic wrap would break it (TextEditing::FindBreak:
// after blanks, after a hyphen, never inside a word or a character); blanks at a break stay
// at the end of the line before it. Joined lines get a single blank between
// them unless one side already has a blank, a tab or a hyphen there.
//
// The whole result is worked out before anything changes: when a line would
// exceed the line length limit, the line count limit or the memory at hand,
// nothing changes. The whole reformat is one undo step (the replaced lines
// move into it); paragraphs that come out as they were are left alone.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarquel {

class EditingView;
class TextEditing;

// Where lines are broken and how wide the text is drawn.
struct WrapLimit {
    enum By { Columns = 1, WindowWidth = 2 };
    By by = Columns;
    int columns = 72; // By::Columns; below 1 nothing is done
    // Drawing of the window: tab width in characters, whether the font has a
    // fixed pitch, the pixel advance of each byte, the tab distance in pixels
    // and the width available to the text (By::WindowWidth).
    int tabWidth = 8;
    bool fixedPitch = true;
    const int* advances = nullptr; // 256 entries
    int tabPixels = 64;
    int widthPixels = 0;
    // Above 0 the text is UTF-8: widths count cells (a wide character two,
    // a combining mark none; utf8Cell pixels each for the window width) and
    // lines break only between characters.
    int utf8Cell = 0;

    // The byte column at which text stops fitting: a text no longer than
    // this fits.
    int FitsUpTo(std::string_view text) const;
};

enum class ReformatOutcome {
    Done,
    NothingToDo, // no columns, an empty range, or nothing changed
    TooLong,     // a line of the result would exceed the line length limit
    TooManyLines,
    NoMemory,
};

// Rewraps lines first..last of the view's document. The caret ends at column
// 0 of line first; the block is cleared.
[[nodiscard]] ReformatOutcome Reformat(TextEditing& editing, EditingView& view, int32_t first,
                                       int32_t last, const WrapLimit& limit, bool join);

} // namespace tarquel
