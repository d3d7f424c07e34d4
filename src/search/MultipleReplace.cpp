#include "search/MultipleReplace.h"

#include "text/TextEditor.h"

namespace tarquel {

MultipleReplaceOutcome RunReplaceGroup(TextEditor& editor, const ReplaceGroup& group,
                                       SearchOptions& options, ReplaceRun& run) {
    MultipleReplaceOutcome outcome;
    const Block block = editor.GetBlock();
    const TextPosition caret{editor.CaretLine(), editor.CaretColumn()};
    bool confirm = options.confirmReplace;
    for (size_t i = 0; i < group.entries.size(); ++i) {
        const ReplaceEntry& entry = group.entries[i];
        options.searchText = entry.entrySearch.substr(0, SearchOptions::MaxText);
        options.replaceText = entry.entryReplacement.substr(0, SearchOptions::MaxText);
        editor.MoveCaretTo(caret.column, caret.line, false);
        if (!block.IsEmpty()) editor.SetBlock(block);
        bool last = i + 1 == group.entries.size();
        int result = ReplaceInEditor(editor, options, confirm, last, run);
        if (result == ReplaceFinished || result == ReplaceFinishedAll) outcome.anyReplaced = true;
        if (result == ReplaceFinishedAll) confirm = false;
        if (result == ReplaceCancelled) {
            outcome.cancelled = true;
            break;
        }
    }
    outcome.stillConfirming = confirm;
    return outcome;
}

} // namespace tarquel
