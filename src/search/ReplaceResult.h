// The results of a replace run, of the text editor's and the hex window's.
#pragma once

namespace tarquel {

enum ReplaceResult : int {
    ReplaceFinished = 0,
    ReplaceFinishedAll = 1,    // finished after "A&lle ersetzen"
    ReplaceLengthsDiffer = 65, // hex window: texts of different length
    ReplaceCancelled = 128,
    ReplaceNothingFound = 255, // the first search found nothing
};

} // namespace tarquel
