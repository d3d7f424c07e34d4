// A window host and fonts with fixed numbers, recording what a document
// window asked of the window system.
#pragma once

#include "text/EditorWindow.h"
#include "text/TextMetrics.h"
#include "text/WindowHost.h"

#include <map>
#include <memory>
#include <vector>

namespace tarquel::testing {

// Every character is `width` pixels wide, except those listed in `widths`.
class FakeMetrics : public TextMetrics {
public:
    // Inside the initialisers the parentheses name the parameters, which hide the members of the
    // same name.
    FakeMetrics(int width, int height, bool fixed, std::map<char16_t, int> widths = {})
        : width(width), height(height), fixed(fixed), widths(std::move(widths)) {}
    int AverageCharWidth() const override { return width; }
    int LineHeight() const override { return height; }
    // Leaves 3 pixels below the baseline: a height of 16 gives an ascent of 13.
    int Ascent() const override { return height - 3; }
    bool FixedPitch() const override { return fixed; }
    int Advance(char16_t ch) const override {
        auto it = widths.find(ch);
        return it == widths.end() ? width : it->second;
    }

private:
    int width;
    int height;
    bool fixed;
    std::map<char16_t, int> widths;
};

// Holds its own copy of the notice, so it can be examined after the call that sent it has
// returned.
struct RecordedNotice {
    int code;
    FrameNotice notice;
};

// Some fields are inputs that a test sets before acting, such as client, pointer, maximised and
// closeAnswer. Others are the record it reads afterwards, such as scrolls, notices and the
// counters. Nothing is drawn or scrolled, and the record grows until the test clears it.
class FakeWindowHost : public WindowHost {
public:
    // With the 8 by 16 system font this area holds 100 columns and 30 lines.
    Rect client{0, 0, 800, 480};
    std::vector<Rect> invalidated;
    struct Scroll {
        int dx, dy;
        Rect area;
    };
    std::vector<Scroll> scrolls;
    std::vector<RecordedNotice> notices;
    int beeps = 0;
    int updates = 0;
    bool caretExists = false;
    Point caret;
    int caretWidth = 0;
    bool captured = false;
    bool autoScrolling = false;
    Point pointer;
    bool maximised = false;
    bool parentMaximised = false;
    bool minimised = false;
    bool closeAnswer = true;
    // The three fonts differ in height (16, 12 and 14), so a test can tell from the layout which
    // one was used. They are shared pointers that a test can replace, for example with a
    // proportional font.
    std::shared_ptr<const TextMetrics> systemFixed = std::make_shared<FakeMetrics>(8, 16, true);
    std::shared_ptr<const TextMetrics> oemFixed = std::make_shared<FakeMetrics>(8, 12, true);
    std::shared_ptr<const TextMetrics> dos = std::make_shared<FakeMetrics>(9, 14, true);

    Rect ClientRect() const override { return client; }
    void Invalidate(const Rect& area) override { invalidated.push_back(area); }
    void ScrollArea(int dx, int dy, const Rect& area) override {
        scrolls.push_back({dx, dy, area});
    }
    void UpdateNow() override { ++updates; }
    void ScrollerChanged(const EditorScroller&) override {}
    void CreateCaret(int width, int) override {
        caretExists = true;
        caretWidth = width;
    }
    // Clears just the flag; the last width and position remain readable.
    void DestroyCaret() override { caretExists = false; }
    void SetCaretPosition(int x, int y) override { caret = {x, y}; }
    void Beep() override { ++beeps; }
    // The notice is recorded before the answer is chosen, so a refused close is counted too. Only
    // the close query can be refused, through closeAnswer; other codes get true.
    bool NotifyFrame(int code, const FrameNotice& notice) override {
        notices.push_back({code, notice});
        return code == NotifyCloseQuery ? closeAnswer : true;
    }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    void StartAutoScroll() override { autoScrolling = true; }
    void StopAutoScroll() override { autoScrolling = false; }
    Point PointerPosition() const override { return pointer; }
    bool IsMaximised() const override { return maximised; }
    bool IsParentMaximised() const override { return parentMaximised; }
    bool IsMinimised() const override { return minimised; }
    // The switch has no default, so a compiler can warn when a new font is added without a case.
    // The return after it serves values outside the enumeration.
    std::shared_ptr<const TextMetrics> Font(StockFont which) override {
        switch (which) {
        case StockFont::SystemFixed:
            return systemFixed;
        case StockFont::OemFixed:
            return oemFixed;
        case StockFont::Dos:
            return dos;
        }
        return systemFixed;
    }

    // The codes sent so far, in order.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const RecordedNotice& n : notices) codes.push_back(n.code);
        return codes;
    }
    // Each comparison adds 0 or 1, so codes 5, 7, 5 give 2 for code 5.
    int Count(int code) const {
        int n = 0;
        for (const RecordedNotice& r : notices) n += r.code == code;
        return n;
    }
};

} // namespace tarquel::testing
