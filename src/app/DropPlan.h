// What files dropped on the frame do: with Shift they go into the active
// text window as "Datei einfügen" does, else they open (with Ctrl in the hex
// editor); more than one file ends single-window mode first. Folders and
// empty names are left out; with long names a file is taken as spelt on disk.
#pragma once

#include <string>
#include <vector>

namespace tarquel {

struct DropPlan {
    enum class Action { Nothing, InsertIntoActive, Open };
    Action action = Action::Nothing;
    std::vector<std::string> files; // in the order dropped
    bool endSingleWindow = false;   // close every window and leave the mode first
    bool asHex = false;
};

DropPlan PlanDrop(const std::vector<std::string>& paths, bool shift, bool control, int activeKind,
                  bool singleWindow, bool withLongNames);

} // namespace tarquel
