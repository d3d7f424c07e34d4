/*
 * Holds a percentage from 0 to 100 and computes its label and the pixel where the bar ends.
 */
#include "grep/PercentBar.h"

#include <algorithm>

namespace tarquel {

bool PercentBar::SetPercent(int value) {
    int clamped = std::clamp(value, 0, 100);
    if (clamped == percent) return false;
    percent = clamped;
    return visible;
}

bool PercentBar::AddPercent(int step) {
    if (percent >= 100) return false;
    return SetPercent(percent + step);
}

std::string PercentBar::Label() const {
    return std::to_string(percent) + " %";
}

// At 25 percent and width 114, inner is 102 and 25.5 rounds to 26, giving 32.
int PercentBar::BarRight(int clientWidth, int extra) const {
    int inner = std::max(0, clientWidth - 12);
    // Rounded to the nearest pixel, halves up.
    return 6 + extra + (percent * inner * 2 + 100) / 200;
}

} // namespace tarquel
