/*
 * Holds the two fixed button tables and hands them out as spans. The arrays live for the whole
 * run, so a caller may keep a span.
 */
#include "bars/ToolButtonDef.h"

#include "base/CommandIds.h"

#include <array>

namespace tarquel {

namespace {

constexpr std::array<ToolButtonDef, 3> noDocument{{
    {CmdNew, 501, 12, false},
    {CmdOpen, 502, 1, false},
    {CmdGrep, 511, 1, false},
}};

// Row order is the order along the bar. Fewer rows than the declared 16 would still compile and
// leave default buttons with command 0.
constexpr std::array<ToolButtonDef, 16> document{{
    {CmdNew, 501, 12, false},
    {CmdOpen, 502, 1, false},
    {CmdSave, 503, 1, false},
    {CmdPrint, 504, 1, false},
    {CmdCut, 505, 12, false},
    {CmdCopy, 506, 1, false},
    {CmdPaste, 507, 1, false},
    {CmdColumnBlock, 508, 6, true},
    {CmdFind, 509, 12, false},
    {CmdFindNext, 510, 1, false},
    {CmdGrep, 511, 1, false},
    {CmdCascade, 518, 12, false},
    {CmdTileAbove, 516, 1, false},
    {CmdTileSideBySide, 517, 1, false},
    {CmdSingleWindow, 514, 6, true},
    {CmdNonPrintable, 519, 12, true},
}};

} // namespace

std::span<const ToolButtonDef> NoDocumentButtons() {
    return noDocument;
}
std::span<const ToolButtonDef> DocumentButtons() {
    return document;
}

int ButtonSpace(const ToolButtonDef& def, bool flat) {
    // Gaps of 6 and 12 stay in the flat look, so groups remain apart.
    return (flat && def.space == 1) ? 0 : def.space;
}

} // namespace tarquel
