// The per-hit confirmation of "Ersetzen" with confirmation: the editor marks
// the hit and scrolls it into view, then asks through this seam. The Qt side
// is a small modeless window that keeps the document visible; tests answer by
// script.
#pragma once

#include <cstdint>

namespace tarquel {

enum class ReplaceAnswer {
    Replace, // replace this hit and go on
    Skip,    // leave this hit and go on
    All,     // replace this and every further hit without asking
    Cancel   // stop; what is replaced stays replaced
};

class ReplaceQuery {
public:
    virtual ~ReplaceQuery() = default;
    // The hit at line (0-based; a hex window's lines go past 2^31), column
    // (0-based byte index) and length in bytes is marked and visible.
    virtual ReplaceAnswer Ask(int64_t line, int32_t column, int32_t length) = 0;
};

} // namespace tarquel
