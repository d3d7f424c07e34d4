// Runs the bytes as a sequence of editing operations on a small document and
// checks the result against a second computation: after every step the
// document keeps its invariants, undoing every step gives back the original
// bytes and redoing every step the final ones.
#include "fakes/FakeEditingView.h"

#include "text/TextEditing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace tarquel;

// Fewer steps than the 150 undo records, so that nothing is forgotten.
constexpr size_t MaxSteps = 60;

// Aborting makes the fuzzer report the input as a crash, and unlike assert it also works in builds
// with NDEBUG.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Holds after every step and in both end states: even an emptied document keeps one line, and no
// line contains a zero byte or is overlong.
void CheckDocument(FakeEditingView& view, TextEditing& edit) {
    const LineStore& store = *view.store;
    Check(store.LineCount() >= 1);
    for (int32_t n = 0; n < store.LineCount(); ++n) {
        std::string_view line = store.GetLine(n);
        Check(line.size() <= static_cast<size_t>(LineStore::MaxLineLength));
        Check(line.find('\0') == std::string_view::npos);
    }
    // Sets no upper limit for the column, as a free caret or a block corner may lie past the
    // line's end. The caret alone is held to its line's length, and only while free movement is
    // off.
    auto inside = [&](TextPosition p) {
        return p.line >= 0 && p.line < store.LineCount() && p.column >= 0;
    };
    Check(inside(view.caret) && inside(view.block.First()) && inside(view.block.Last()));
    if (!view.FreeCaretMovement()) Check(view.caret.column <= store.LineLength(view.caret.line));
    // Bookmarks have to follow the edits: one left on a line that no longer exists is caught here.
    for (int n = 0; n < Bookmarks::Count; ++n)
        if (edit.Marks().IsSet(n)) Check(inside(edit.Marks().Get(n)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeEditingView view({"alpha beta", "\tgamma-delta", "", "epsilon"});
    TextEditing edit(view);
    std::vector<std::string> original = view.Text();
    size_t at = 0;
    // Gives 0 once the data is used up, so a last step that is cut short still runs. A lone final
    // byte 5 inserts one empty piece.
    auto next = [&]() -> unsigned { return at < size ? data[at++] : 0; };
    for (size_t step = 0; step < MaxSteps && at < size; ++step) {
        unsigned op = next();
        unsigned a = next();
        unsigned b = next();
        int32_t lines = view.store->LineCount();
        // The line is always a valid one, since CheckDocument guarantees at least one line and so
        // no division by zero. The column, 0 to 39, may lie past the line's end on purpose.
        TextPosition position{static_cast<int32_t>(a % static_cast<unsigned>(lines)),
                              static_cast<int>(b % 40)};
        switch (op % 13) {
        case 0:
            view.MoveCaret(position, false);
            break;
        case 1:
            view.MoveCaret(position, true);
            break;
        case 2:
            // A zero byte becomes 'x', because CheckDocument allows none in the text.
            edit.TypeChar(static_cast<unsigned char>(a ? a : 'x'));
            break;
        case 3:
            edit.DeleteChar(a & 1);
            break;
        case 4:
            edit.DeleteBlock();
            break;
        case 5: {
            auto pieces = std::make_unique<HugeStringCollection>(4, 4);
            // Makes one to four pieces of equal length, 0 to 6: a = 2 and b = 3 give "aaa", "bbb"
            // and "ccc".
            for (unsigned i = 0; i <= a % 4; ++i)
                pieces->AddString(std::string(b % 7, static_cast<char>('a' + i)));
            edit.InsertLines(std::move(pieces));
            break;
        }
        case 6:
            if (a & 1)
                edit.IndentBlock(' ');
            else
                edit.UnindentBlock(' ');
            break;
        case 7:
            edit.DeleteLine();
            break;
        case 8:
            // The result is not checked, here or for redo, since the input may ask for it when
            // there is no step to take.
            edit.Undo();
            break;
        case 9:
            edit.Redo();
            break;
        case 10:
            switch (a % 5) {
            case 0:
                view.switches.columnBlockMode = !view.switches.columnBlockMode;
                break;
            case 1:
                view.switches.caretPastLineEnd = !view.switches.caretPastLineEnd;
                break;
            case 2:
                edit.SetInsertMode(!edit.InsertMode());
                break;
            case 3:
                edit.SetAutoIndent(!edit.AutoIndent());
                break;
            case 4:
                view.switches.tabsAsBlanks = !view.switches.tabsAsBlanks;
                break;
            }
            // Ending free caret movement brings the caret back to its line.
            if (!view.FreeCaretMovement()) {
                // Without this the column test in CheckDocument could abort after a mere change of
                // switches.
                int length = view.store->LineLength(view.caret.line);
                view.MoveCaret({view.caret.line, std::min(view.caret.column, length)}, false);
            }
            break;
        case 11:
            edit.Marks().Set(static_cast<int>(a % 10), view.caret);
            break;
        case 12: {
            // Search and replace: a part or the whole of a line, one step.
            unsigned c = next();
            // Bit 0x40 takes the rest of the line, which is negative if the column lies past its
            // end: column 30 in a line of 10 gives -20. Otherwise the length is 0 to 7.
            int length = c & 0x40 ? view.store->LineLength(position.line) - position.column
                                  : static_cast<int>(c % 8);
            edit.ReplaceInLine(position, length, std::string(c % 5, static_cast<char>('R' + a % 3)),
                               (c & 0x80) != 0);
            // The replace commands put the caret behind the replacement.
            int end = std::min(position.column, view.store->LineLength(position.line));
            view.MoveCaret({position.line, end}, false);
            break;
        }
        }
        CheckDocument(view, edit);
    }
    while (edit.CanRedo()) Check(edit.Redo());
    // Taken only after the remaining redo steps, because the input may end with undos. The second
    // redo run leads to this state, not to the one where the input stopped.
    std::vector<std::string> final = view.Text();
    while (edit.CanUndo()) Check(edit.Undo());
    // Only the text is compared; for the caret, the block and the bookmarks CheckDocument tests no
    // more than that they are in range.
    Check(view.Text() == original);
    CheckDocument(view, edit);
    while (edit.CanRedo()) Check(edit.Redo());
    Check(view.Text() == final);
    CheckDocument(view, edit);
    return 0;
}
