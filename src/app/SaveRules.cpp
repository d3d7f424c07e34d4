/*
 * Sorts a save by window kind and title; the untitled test comes before the read-only test, so an
 * untitled read-only document goes straight to the name chooser.
 */
#include "app/SaveRules.h"

#include "base/UntitledName.h"
#include "base/WindowKind.h"

namespace tarquel {

SaveRoute RouteSave(int kind, const std::string& title, bool readOnly) {
    if (kind == KindGrep) return SaveRoute::ChooseName;
    if (IsUntitledName(title)) return SaveRoute::ChooseName;
    return readOnly ? SaveRoute::ReadOnlyChooseName : SaveRoute::InPlace;
}

std::string SaveAsInitialName(int kind, const std::string& title, bool blockOnly) {
    return blockOnly || IsUntitledName(title) || kind == KindGrep ? "*.*" : title;
}

} // namespace tarquel
