#include "frame/ColumnBlockRule.h"

namespace tarquel {

bool ColumnBlockMaySwitch(bool columnBlockOn, bool haveWindow, bool fixedPitch) {
    return !haveWindow || columnBlockOn || fixedPitch;
}

bool ColumnBlockEnds(ColumnBlockTrigger trigger, bool columnBlockOn, bool modeOn, bool fixedPitch) {
    if (!columnBlockOn) return false;
    switch (trigger) {
    case ColumnBlockTrigger::DosModeSwitched:
    case ColumnBlockTrigger::SystemFontSwitched:
        // The window's own font may be proportional, whatever it is now.
        return !modeOn;
    case ColumnBlockTrigger::FontChosen:
    case ColumnBlockTrigger::Activated:
        return !fixedPitch;
    }
    return false;
}

} // namespace tarquel
