/*
 * Carries out the commands that rework many lines by turning the caller's choices into arguments
 * for the routines that do the work. Each command passes on the editor's Editing object and its
 * EditView, then reduces the outcome to what the frame needs. Formatting also gathers the window's
 * font and width measures first, and a UTF-8 conversion switches the window's character set
 * afterwards.
 */
#include "text/TextRework.h"

#include "text/CharsetConversion.h"
#include "text/LineStore.h"
#include "text/Reformat.h"
#include "text/TextEditor.h"

namespace tarquel {

// Options 0 and 2 give wrapping by columns (1), all others the window width (3).
FormatOptions FormatOptions::FromWrapOptions(int wrapOption, int wrapColumn) {
    FormatOptions options;
    options.wrapBy = wrapOption == 0 || wrapOption == 2 ? 1 : 3;
    options.wrapColumns = wrapColumn;
    return options;
}

bool FormatText(TextEditor& editor, const FormatOptions& options) {
    const LineStore* lines = editor.Lines();
    if (!lines) return false;
    int32_t first = 0;
    int32_t last = lines->LineCount() - 1;
    if (options.markedLines) {
        if (!editor.HasBlock()) return false;
        const Block& block = editor.GetBlock();
        first = block.firstLine;
        last = block.lastLine;
        if (block.lastColumn == 0 && last > first) --last;
    }
    editor.ClearBlock();
    WrapLimit limit;
    limit.by = options.wrapBy == 1 ? WrapLimit::Columns : WrapLimit::WindowWidth;
    limit.columns = options.wrapColumns;
    limit.tabWidth = editor.TabWidth();
    limit.fixedPitch = editor.FixedPitch();
    limit.advances = editor.ByteAdvances();
    limit.tabPixels = editor.TabPixels();
    // A client 800 pixels wide with cells of 8 and margins of 4 leaves 800 - 8 - 8 = 784.
    limit.widthPixels =
        editor.Host().ClientRect().Width() - editor.CellWidth() - 2 * editor.Margin();
    if (editor.Utf8Mode()) limit.utf8Cell = editor.CellWidth();
    ReformatOutcome outcome =
        Reformat(editor.Editing(), editor.EditView(), first, last, limit, options.joinLines);
    return outcome == ReformatOutcome::Done || outcome == ReformatOutcome::NothingToDo;
}

bool ConvertText(TextEditor& editor, bool toDos, bool markedLines) {
    // The block counts as a stream block (ConvertCharset never asks for the
    // block mode), so the shared switches stay as they are.
    return ConvertCharset(editor.Editing(), editor.EditView(), toDos, markedLines);
}

Utf8ConversionResult ConvertTextUtf8(TextEditor& editor, Charset from, Charset to, bool markedLines,
                                     bool replaceLacking) {
    Utf8ConversionResult result;
    if (markedLines) {
        result.outcome = Utf8ConversionOutcome::WholeFileOnly;
        return result;
    }
    result = ConvertUtf8Lines(editor.Editing(), editor.EditView(), from, to, false, replaceLacking);
    // The window keeps its character set unless the conversion was done, so lines and set still
    // match after a refusal.
    if (result.outcome != Utf8ConversionOutcome::Done) return result;
    if (LineStore* lines = editor.EditView().Store(); lines && from == Charset::Utf8)
        lines->SetByteOrderMark(false);
    editor.SetCharset(to);
    return result;
}

SortOutcome SortText(TextEditor& editor, const SortOptions& options, WorkerPool& pool,
                     Progress& progress) {
    return SortBlockLines(editor.Editing(), editor.EditView(), options, pool, progress);
}

bool SortText(TextEditor& editor, const SortOptions& options) {
    return SortBlockLines(editor.Editing(), editor.EditView(), options) == SortOutcome::Sorted;
}

bool ChangeTextCase(TextEditor& editor, bool toCapitals) {
    return ChangeCase(editor.Editing(), editor.EditView(), toCapitals);
}

} // namespace tarquel
