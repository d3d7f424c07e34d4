/*
 * Hands out one function-local static record, built on the first call.
 */
#include "text/EditingOptions.h"

namespace tarquel {

EditingOptions& DefaultEditingOptions() {
    static EditingOptions options;
    return options;
}

} // namespace tarquel
