// An EditingView on a plain character grid (8 pixels a cell, tabs expanded
// to the tab width) that keeps the caret and the block the way the text
// editor does, and counts what the edits report.
#pragma once

#include "text/Block.h"
#include "text/CaretMotion.h"
#include "text/EditingOptions.h"
#include "text/EditingView.h"
#include "text/LineLayout.h"
#include "text/LineStore.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tarquel {

// The fields are public so that a test can set the conditions, run an edit against the EditingView
// interface and then read the caret, block and counters directly.
class FakeEditingView : public EditingView {
public:
    static constexpr int Cell = 8;

    explicit FakeEditingView(const std::vector<std::string>& text = {""},
                             EditingOptions options = {})
        : switches(options) {
        SetText(text);
    }

    void SetText(const std::vector<std::string>& text) {
        // Replaces the whole store, so pointers got from Store() earlier are no longer valid.
        store = std::make_unique<LineStore>(16, 16);
        // Test texts are short lines without zero bytes: they always fit.
        for (const std::string& line : text) (void)store->AppendLine(line);
        // Old positions could lie outside the new text, so both start again at its beginning.
        caret = {};
        block = {};
    }
    std::vector<std::string> Text() const {
        std::vector<std::string> out;
        for (int32_t n = 0; n < store->LineCount(); ++n) out.emplace_back(store->GetLine(n));
        return out;
    }

    LineStore* Store() override { return store.get(); }
    TextPosition Caret() const override { return caret; }
    void MoveCaret(TextPosition to, bool extend) override {
        // Kept before the caret changes: clamping needs the line it came from, and extending needs
        // the old position as well as the new.
        TextPosition old = caret;
        caret = ClampCaret(*store, to.column, to.line, old.line, FreeCaretMovement());
        if (extend)
            block = ExtendBlock(block, old, caret, IsColumnMode());
        else
            block = Block::At(caret);
    }
    // Sets the position as given, without clamping it or touching the block.
    void SetCaretFields(TextPosition to) override { caret = to; }
    Block GetBlock() const override { return block; }
    void SetBlock(const Block& b) override { block = b; }
    bool IsColumnMode() const override { return switches.columnBlockMode; }
    bool FreeCaretMovement() const override { return switches.FreeCaretMovement(); }
    bool DosMode() const override { return dos; }
    int TabWidth() const override { return tabWidth; }
    DisplayOptions& Display() override { return display; }
    EditingOptions& EditingSwitches() override { return switches; }
    void Beep() override { ++beeps; }
    void Repaint(int32_t, int, bool) override { ++repaints; }
    void LineWidened(int32_t) override {}
    void LineCountChanged() override {}
    void ModifiedChanged(bool on) override { modifiedNotices.push_back(on); }
    // With a tab width of 8, the character after a leading tab is at display column 8, so at pixel
    // 64.
    int PixelX(int32_t line, int column) const override {
        return DisplayColumnOf(store->GetLine(line), column, tabWidth) * Cell;
    }
    int ByteColumn(int32_t line, int display) const override {
        return ByteColumnOfDisplay(store->GetLine(line), display, tabWidth);
    }
    // Integer division drops the remainder: pixels 0 to 7 are cell 0, and pixel 20 is cell 2.
    int ColumnAtTextPixel(int32_t line, int x) const override { return ByteColumn(line, x / Cell); }
    int CellWidth() const override { return Cell; }
    int WrapWidth() const override { return wrapWidth; }

    std::unique_ptr<LineStore> store;
    TextPosition caret;
    Block block;
    DisplayOptions display;
    EditingOptions
        switches; // the editing switches the edits read (the frame's record in the program)
    bool dos = false;
    int tabWidth = 8;
    // In pixels: 640 / 8 makes 80 cells.
    int wrapWidth = 640;
    int beeps = 0;
    int repaints = 0;
    // Keeps the notices in order, so repeated or missing ones can be seen.
    std::vector<bool> modifiedNotices;
};

// Lets googletest print positions in failure messages; it finds the operator because it is in the
// type's own namespace.
inline std::ostream& operator<<(std::ostream& out, const TextPosition& p) {
    return out << "(" << p.line << ", " << p.column << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Block& b) {
    return out << "[" << b.firstLine << ":" << b.firstColumn << " - " << b.lastLine << ":"
               << b.lastColumn << "]";
}

} // namespace tarquel
