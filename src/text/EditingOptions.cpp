#include "text/EditingOptions.h"

namespace tarquel {

EditingOptions& GlobalEditingOptions() {
    static EditingOptions options;
    return options;
}

} // namespace tarquel
