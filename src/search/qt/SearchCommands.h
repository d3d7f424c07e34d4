// The commands of the menu "&Suchen" (find, find next, replace, multiple
// replace, go to) and "&Markierung ..." for the frame: they run their
// dialogs on the active document window and then the search. Installing
// them also loads the optional expression module from the program's folder
// and, without it, clears the stored regular-expression options.
#pragma once

namespace tarquel {

class Frame;

void InstallSearchCommands(Frame& frame);

} // namespace tarquel
