// What the editing operations need from the window that shows the document:
// the caret and the block (kept by the view, which paints them), the rules
// and geometry of the view, and the notices an edit causes. TextEditor
// implements it on its TextView; tests use a plain fake with a fixed grid.
#pragma once

#include "base/Charset.h"
#include "text/Block.h"
#include "text/DisplayOptions.h"
#include "text/EditingOptions.h"
#include "text/TextPosition.h"

#include <cstdint>

namespace tarquel {

class LineStore;

class EditingView {
public:
    virtual ~EditingView() = default;

    virtual LineStore* Store() = 0;
    virtual TextPosition Caret() const = 0;
    // A caret move as MoveCaretTo makes it: clamped, scrolled into view, the
    // block extended or cleared.
    virtual void MoveCaret(TextPosition to, bool extend) = 0;
    // Sets the caret fields only (bulk mode), or after an edit that already
    // repainted; the block is left alone.
    virtual void SetCaretFields(TextPosition to) = 0;
    virtual Block GetBlock() const = 0;
    // Replaces the block (repainting its old and new area).
    virtual void SetBlock(const Block& block) = 0;
    virtual bool IsColumnMode() const = 0;
    virtual bool FreeCaretMovement() const = 0;
    // Words are judged in the OEM set.
    virtual bool DosMode() const = 0;
    // The set the bytes are read in: a UTF-8 window types, deletes and
    // overwrites whole characters (clusters).
    virtual Charset TextCharset() const { return DosMode() ? Charset::Oem : Charset::Ansi; }
    virtual int TabWidth() const = 0;
    virtual DisplayOptions& Display() = 0;
    // The editing switches the window follows (shared with the other text
    // editors).
    virtual EditingOptions& EditingSwitches() = 0;

    virtual void Beep() = 0;
    // Line line changed from column on (and, with wholeRest, every line below).
    virtual void Repaint(int32_t line, int column, bool wholeRest) = 0;
    // Line line may now be wider than the horizontal range.
    virtual void LineWidened(int32_t line) = 0;
    virtual void LineCountChanged() = 0;
    virtual void ModifiedChanged(bool modified) = 0;

    // Geometry for automatic wrap (pixels from the text's start).
    virtual int PixelX(int32_t line, int column) const = 0;
    virtual int ByteColumn(int32_t line, int displayColumn) const = 0;
    virtual int ColumnAtTextPixel(int32_t line, int x) const = 0;
    virtual int CellWidth() const = 0;
    // Client width - cellWidth - margin: the limit of wrapping at the window width.
    virtual int WrapWidth() const = 0;
};

} // namespace tarquel
