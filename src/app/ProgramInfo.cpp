#include "app/ProgramInfo.h"

namespace tarquel {

std::string ProgramVersion() {
    return TQ_VERSION;
}

std::string ProgramCopyright() {
    return "Copyright \u00A9 2026 Die Tarquel-Entwickler\nAlle Rechte vorbehalten.";
}

} // namespace tarquel
