// One run of a multiple-replace group on a text editor: the pairs in order,
// each a complete replace on the text as the pairs before it left it, each
// starting from the selection and caret the editor had before the run.
#pragma once

#include "search/ReplaceGroups.h"
#include "search/TextReplace.h"

namespace tarquel {

class TextEditor;

struct MultipleReplaceOutcome {
    bool cancelled = false;
    bool anyReplaced = false;     // some pair ended with result 0 or 1
    bool stillConfirming = false; // no pair switched confirmation off
    // The not-found message is due (unless cancelled).
    bool ShowNotFound() const { return !cancelled && (stillConfirming || !anyReplaced); }
};

// options: the multiple replace's own record; its texts are overwritten by
// each pair, its flags decide the run (confirmReplace at the start).
MultipleReplaceOutcome RunReplaceGroup(TextEditor& editor, const ReplaceGroup& group,
                                       SearchOptions& options, ReplaceRun& run);

} // namespace tarquel
