/*
 * Converts a range of lines in two passes over the store. The first converts each line only to
 * learn its size and count lacking characters, and returns before any change if a limit or the
 * caller's choice forbids going on. The second converts again and replaces the lines that differ.
 * Afterwards the undo history, block, caret and modified state are reset to suit the new bytes.
 */
#include "text/Utf8Conversion.h"

#include "base/CodePage.h"
#include "text/EditingView.h"
#include "text/LineStore.h"
#include "text/TextEditing.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace tarquel {

namespace {

// Towards UTF-8 the size is computed first and the decoder fills the string in place; lacking then
// stays 0. Towards a single-byte set the source is taken to be UTF-8, so from is not consulted.
std::string Converted(std::string_view line, Charset from, Charset to, size_t& lacking) {
    lacking = 0;
    if (to != Charset::Utf8) return Utf8ToCodePage(line, to == Charset::Oem, lacking);
    std::string out(Utf8SizeOf(line, from == Charset::Oem), '\0');
    DecodeToUtf8(line, from == Charset::Oem, out.data());
    return out;
}

} // namespace

Utf8ConversionResult ConvertUtf8Lines(TextEditing& editing, EditingView& view, Charset from,
                                      Charset to, bool markedLines, bool replaceLacking) {
    Utf8ConversionResult result;
    LineStore* lines = view.Store();
    if (!lines || lines->LineCount() == 0 || (from == Charset::Utf8) == (to == Charset::Utf8))
        return result;
    int32_t first = 0;
    int32_t last = lines->LineCount() - 1;
    if (markedLines) {
        Block block = view.GetBlock();
        if (block.IsEmpty()) return result;
        first = std::max<int32_t>(0, block.firstLine);
        last = std::min(last, block.lastLine);
        // A block that ends at a line's start does not take that line.
        if (block.lastColumn == 0 && last > first) --last;
    }
    // First every line is checked: the limit and the characters the target lacks.
    for (int32_t n = first; n <= last; ++n) {
        size_t lacking = 0;
        std::string_view line = lines->GetLine(n);
        size_t size = 0;
        try {
            // The converted text is dropped at once, so this pass needs memory for one line at a
            // time, not for a second copy of the document.
            size = Converted(line.data() ? line : std::string_view(), from, to, lacking).size();
        } catch (const std::bad_alloc&) {
            result.outcome = Utf8ConversionOutcome::OutOfMemory;
            return result;
        }
        result.lacking += lacking;
        if (size > static_cast<size_t>(LineStore::MaxLineLength)) {
            result.outcome = Utf8ConversionOutcome::TooLong;
            return result;
        }
    }
    if (result.lacking > 0 && !replaceLacking) {
        result.outcome = Utf8ConversionOutcome::Lacking;
        return result;
    }
    for (int32_t n = first; n <= last; ++n) {
        size_t lacking = 0;
        std::string_view line = lines->GetLine(n);
        if (!line.data()) continue;
        std::string text;
        try {
            text = Converted(line, from, to, lacking);
        } catch (const std::bad_alloc&) {
            result.outcome = Utf8ConversionOutcome::OutOfMemory;
            break;
        }
        // Lines whose bytes come out the same are not touched in the store.
        if (text == line) continue;
        int length = static_cast<int>(line.size());
        if (lines->DeleteText(n, 0, length) < 0 || lines->InsertText(n, 0, text) < 0) {
            result.outcome = Utf8ConversionOutcome::OutOfMemory;
            break;
        }
        view.LineWidened(n);
    }
    if (result.outcome != Utf8ConversionOutcome::OutOfMemory)
        result.outcome = Utf8ConversionOutcome::Done;
    // Runs after a break too, since earlier lines may already have changed and recorded byte
    // columns no longer fit them.
    editing.ResetHistory();
    TextPosition caret = view.Caret();
    // Column 0 is valid in every line, whereas the old byte column could now fall inside a
    // character.
    view.SetBlock(Block::At({caret.line, 0}));
    view.MoveCaret({caret.line, 0}, false);
    view.Repaint(first, 0, true);
    editing.SetModified();
    return result;
}

} // namespace tarquel
