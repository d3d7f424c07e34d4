// A window host for benchmarks of document windows: a 1280 x 1024 client in
// a fixed 8 x 16 character grid that ignores every request.
#pragma once

#include "text/WindowHost.h"

#include <memory>

namespace tarquel::bench {

// Gives an editor window fixed measurements and drops what it asks for, so a benchmark times the
// editor's own work with no real window behind it. The host owns one font object, and the
// benchmarks hand that same object to the window settings, so both sources give equal metrics.
class GridFont : public TextMetrics {
public:
    int AverageCharWidth() const override { return 8; }
    int LineHeight() const override { return 16; }
    int Ascent() const override { return 13; }
    bool FixedPitch() const override { return true; }
    int Advance(char16_t) const override { return 8; }
};

class QuietHost : public WindowHost {
public:
    std::shared_ptr<const TextMetrics> font = std::make_shared<GridFont>();
    // At 8 x 16 per cell this is 160 columns by 64 rows. Benchmarks pass the same 1280 and 1024 to
    // ClientResized, so change them together.
    Rect ClientRect() const override { return {0, 0, 1280, 1024}; }
    // Nothing is queued for painting, so a benchmark must call Paint itself.
    void Invalidate(const Rect&) override {}
    void ScrollArea(int, int, const Rect&) override {}
    void UpdateNow() override {}
    void ScrollerChanged(const EditorScroller&) override {}
    void CreateCaret(int, int) override {}
    void DestroyCaret() override {}
    void SetCaretPosition(int, int) override {}
    void Beep() override {}
    bool NotifyFrame(int, const FrameNotice&) override { return true; }
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    void StartAutoScroll() override {}
    void StopAutoScroll() override {}
    Point PointerPosition() const override { return {}; }
    bool IsMaximised() const override { return false; }
    bool IsParentMaximised() const override { return false; }
    bool IsMinimised() const override { return false; }
    std::shared_ptr<const TextMetrics> Font(StockFont) override { return font; }
};

} // namespace tarquel::bench
