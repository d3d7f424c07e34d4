// The kinds of the active document window as the bars see them. The values are
// the document windows' own kind numbers, so the frame passes its kind through.
#pragma once

namespace tarquel {

enum BarKind : int {
    BarNone = 0,   // no document window
    BarText = 1,   // text editor
    BarHex = 2,    // hex editor
    BarResult = 3, // global-search result window
};

} // namespace tarquel
