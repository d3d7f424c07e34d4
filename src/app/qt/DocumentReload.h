// Reading the file of an open text document again (it was changed by
// another program): the window keeps its place, caret line and column (as far
// as the new text reaches), character set, read-only mark and display
// switches; the undo history goes with the old text.
#pragma once

namespace tarquel {

class DocumentWindow;
class FrameWindow;

// False, with the program's message and the old text kept, when the file
// cannot be read.
bool ReloadTextDocument(FrameWindow& frame, DocumentWindow& window);

} // namespace tarquel
