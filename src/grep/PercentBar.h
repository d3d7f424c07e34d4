// The rules of the percentage bar that the global search's progress dialog
// and the installer show: the value, its label and where the bar ends. The
// widget (grep/qt/PercentBarWidget) paints what this computes.
#pragma once

#include <string>

namespace tarquel {

class PercentBar {
public:
    explicit PercentBar(bool visible = true) : visible(visible) {}

    // Clamps to 0..100; true when the value changed and a visible bar must
    // be drawn again.
    bool SetPercent(int value);
    // Only below 100: adds step, clamped at 100.
    bool AddPercent(int step);
    int GetPercent() const { return percent; }
    void ResetPercent() { percent = 0; }
    bool Visible() const { return visible; }

    // "%d %"
    std::string Label() const;
    // The right edge of the bar inside a client area of the given width:
    // 6 + round(percent / 100 * (width - 12)), plus extra (the installer's
    // copy draws one pixel further).
    int BarRight(int clientWidth, int extra = 0) const;

private:
    int percent = 0;
    bool visible;
};

} // namespace tarquel
