#include "dialogs/FilePickerState.h"

namespace tarquel {

FilePickerState& Pickers() {
    static FilePickerState state;
    return state;
}

} // namespace tarquel
