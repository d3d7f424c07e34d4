// The frame's choices around "Speichern" and "Speichern unter": which of the
// two a save becomes and what name the file chooser starts from.
#pragma once

#include <string>

namespace tarquel {

enum class SaveRoute {
    InPlace,            // written under its own name with its own line ends
    ChooseName,         // result windows and untitled documents ask for a name
    ReadOnlyChooseName, // a read-only file says so first, then asks for a name
};

SaveRoute RouteSave(int kind, const std::string& title, bool readOnly);

// "*.*" for a block, an untitled document or a result window; else the title.
std::string SaveAsInitialName(int kind, const std::string& title, bool blockOnly);

} // namespace tarquel
