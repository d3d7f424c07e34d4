// "&Globale Suche (Grep) ...": the dialog, the search with its progress
// window, and the result window with its hits opening in the editors.
#pragma once

namespace tarquel {

class Frame;

void InstallGrepCommands(Frame& frame);

} // namespace tarquel
