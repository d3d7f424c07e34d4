// The text editor window ("TQ_TxtEdit"): a TextView that edits its
// document. Keys and mouse become caret moves, selections and the editing
// operations of TextEditing; the block, the bookmarks, the modified flag and
// the insert mode live here and are reported to the frame through the window
// base (codes 22, 26, 27).
#pragma once

#include "text/Block.h"
#include "text/EditingOptions.h"
#include "text/TextEditing.h"
#include "text/TextFileReader.h"
#include "text/TextView.h"

#include <memory>
#include <string>

namespace tarquel {

class EditingView;

class TextEditor : public TextView {
public:
    // options: the text editors' shared display options (wrap mode and
    // column, bulk mode); a private record when null. switches: the shared
    // editing switches (not owned); a private record when null.
    TextEditor(WindowHost& host, std::string title, const WindowKindSettings& settings,
               DisplayOptions* options = nullptr, EditingOptions* switches = nullptr);
    ~TextEditor() override;

    // --- Window-base operations ---
    bool IsModified() const override { return editing.IsModified(); }
    // A successful save of the whole document clears the modified flag.
    bool Save(const std::string& path, bool blockOnly, int lineEndKind) override;
    bool CanUndo() const override { return editing.CanUndo(); }
    bool Undo() override;
    bool Copy() override;
    bool Cut() override;
    bool Paste() override;
    bool DeleteBlock() override;
    void ToggleInsertMode() override;
    void GotoStart(bool extend) override;
    void GotoEnd(bool extend) override;
    void MarkRange(int firstColumn, int lastColumn, int64_t fromLine, int64_t toLine) override;
    void ClearBlock() override;
    bool HasBlock() const override { return !block.IsEmpty(); }
    bool IsEmpty() const override;
    int CaretWidth() const override;
    bool KeyDown(KeyCode key, KeyModifiers modifiers) override;
    bool CharTyped(char32_t ch) override;
    void LeftDoubleClick(Point point, KeyModifiers modifiers) override;

    // --- Text-view operations ---
    CaretOffer WordAtCaret(std::string& out) const override;
    void AfterCaretMove(int32_t oldLine, int oldColumn, bool extend) override;
    bool IsColumnMode() const override;
    const Block* MarkedBlock() const override { return block.IsEmpty() ? nullptr : &block; }

    // --- The editor's own ---
    bool Redo();
    bool CanRedo() const override { return editing.CanRedo(); }
    bool BookmarkSet(int n) const override;
    const Block& GetBlock() const { return block; }
    // Replaces the block, repainting what changed; the caret stays.
    void SetBlock(const Block& newBlock);
    void SelectAll() override;
    void WordLeft(bool extend);
    void WordRight(bool extend, bool stopAtWordEnd);
    void SetBookmark(int n);
    void GotoBookmark(int n);
    // Inserts lines at the caret (paste, "Datei einfügen", sorting); as
    // stream text when asStream, else in the form of the block mode.
    bool InsertLines(std::unique_ptr<HugeStringCollection> newLines, bool asStream = false);
    // "Datei einfügen": reads path and inserts it (a marked block is
    // replaced; asStream inserts the file as stream text even in column
    // mode); the result tells the frame which message to show when it failed.
    InsertedFile InsertFile(const std::string& path, bool asStream) override;
    // Runs a command of the "Bearbeiten" menu or the editor's accelerators
    // (undo, redo, clipboard, select all, document start and end, bookmarks,
    // indent, form feed, date and time, the three editing switches). False
    // when the command is not the editor's; a failed command beeps.
    bool Command(int id) override;
    // Takes over the shared editing switches (EditingSwitches()) after one
    // of them changed: automatic indent and the wrap mode; without free caret
    // movement a caret beyond its line's end comes back to the end. The block
    // stays. The frame calls it for every text editor.
    void ApplyEditingOptions() override;
    // Whether Paste would find text.
    bool CanPaste() const;

    TextEditing& Editing() { return editing; }
    EditingOptions& EditingSwitches() const { return *switches; }
    // The editing core's view of this window, for the operations built on
    // TextEditing (reformatting, sorting, conversions).
    EditingView& EditView() { return *adapter; }
    const TextEditing& Editing() const { return editing; }
    bool InsertMode() const override { return editing.InsertMode(); }

protected:
    bool FreeCaretMovement() const override;
    std::unique_ptr<LineSource> BlockLineSource() override;
    bool BlockLineRange(int32_t& first, int32_t& last) const override;
    void PaintBlock(PaintList& list, int firstRow, int lastRow) const override;

private:
    class Adapter;
    friend class Adapter;

    // The caret column for a column block's corner on another line.
    int ColumnBelow(int32_t line) const;
    // Repaints the rows of lines first..last.
    void InvalidateLines(int32_t first, int32_t last);
    void SetCaretFields(TextPosition to);
    // Runs an operation whose failure the frame answers with its own beep.
    template <class Operation> bool Quietly(Operation&& operation);

    EditingOptions ownSwitches; // the switches of an editor made without the frame's record
    EditingOptions* switches;   // declared before editing, which reads it when made
    std::unique_ptr<EditingView> adapter;
    TextEditing editing;
    Block block;
    bool freeCaretSuspended = false;
    int quiet = 0;
};

} // namespace tarquel
