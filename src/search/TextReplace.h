// The replace loop of the text editor: every hit of the search, from where
// the search starts, is replaced by the replacement text, with a question
// per hit or all at once. Every confirmed replacement is one undo step; a
// replace without questions (also the rest of a run after "A&lle ersetzen")
// is one undo step for all its lines, replaces the hits of a line together
// and makes no system call per hit. A replacement that would make a line
// longer than the limit, or memory running short, ends the run; what was
// replaced stays and can be undone.
#pragma once

#include "base/Progress.h"
#include "base/ReplaceQuery.h"
#include "search/ReplaceResult.h"
#include "text/TextEditing.h"

#include <cstdint>
#include <memory>

namespace tarquel {

class TextEditor;
class WorkerPool;
struct SearchOptions;

struct ReplaceRun {
    ReplaceQuery* query = nullptr; // asked per hit while confirming
    Progress* progress = nullptr;  // asked between lines without confirmation
    // Threads for a multiple replace without confirmation (none: all on the
    // caller's); the text comes out the same for any number.
    WorkerPool* pool = nullptr;
    // Filled by the run:
    int64_t replaced = 0;
    bool lineTooLong = false; // a replacement did not fit its line
    bool outOfMemory = false; // stopped while memory was still left (MemoryBudget)
    // The undo step of the replacements without questions. ReplaceInEditor
    // ends the one it opened when it returns, unless keepStep is set (the
    // multiple replace, whose later pairs join it, ends it itself).
    std::unique_ptr<UndoStep> step;
    bool keepStep = false;
};

// options.oemReplaceText is made here when dosCharset is set. final: the
// caret is brought into view at the end (the multiple replace sets it for
// its last pair only).
int ReplaceInEditor(TextEditor& editor, SearchOptions& options, bool confirm, bool final,
                    ReplaceRun& run);

} // namespace tarquel
