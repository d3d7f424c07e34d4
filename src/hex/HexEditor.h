// The hex editor window: any file as bytes, sixteen to a line in
// hexadecimal with the characters beside them, or sixty-four characters to a
// line in text-block mode. It never loads the file: a FileWindow reads the
// bytes that are shown, and every byte the user changes waits in the sorted
// change list until it is written back in place. View mode has no caret and
// the keys scroll; edit mode has a caret in the hexadecimal or the character
// area and typing overwrites bytes. Offsets, lines and sizes are 64-bit.
// Its search and replace are the search subsystem's HexFinder and
// ReplaceInHexWindow, which work on it as a HexSearchTarget.
#pragma once

#include "hex/ChangeList.h"
#include "hex/FileWindow.h"
#include "hex/HexLayout.h"
#include "search/HexFinder.h"
#include "search/HexSearchTarget.h"
#include "text/EditorWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarquel {

class HexEditor : public EditorWindow, public HexSearchTarget {
public:
    // The buffer size asked of the FileWindow.
    static constexpr size_t WindowBytes = 4096;

    HexEditor(WindowHost& host, std::string title, const WindowKindSettings& settings,
              bool allCharacters, bool textBlockOnly);
    ~HexEditor() override;

    // Opens the file: 0, or the creation result (-2 missing, unreadable or
    // empty; -1 no memory).
    int Open();

    // --- EditorWindow ---
    bool IsModified() const override { return !changes.Empty(); }
    bool Command(int id) override;
    bool Save(const std::string& path, bool blockOnly, int lineEndKind) override;
    bool RenameFile(const std::string& oldName, const std::string& newName) override;
    SaveFailure LastSaveFailure() const override { return saveFailure; }
    // The visible rows, the whole file, or the block or the addresses
    // first..last widened to whole rows, each row as the screen shows it.
    bool EmitLines(PrintSink* printer, PrintRange range, int64_t first, int64_t last) override;
    bool CanUndo() const override { return IsModified(); }
    bool Undo() override;
    bool Copy() override;
    bool Find(const SearchOptions& options) override;
    bool FindNext() override;
    int32_t HorizontalRange(int clientWidth) const override;
    int64_t VerticalRange(int clientHeight) const override;
    void ToggleInsertMode() override;
    void GotoStart(bool extend) override;
    void GotoEnd(bool extend) override;
    // A negative offset does nothing. Edit mode: the caret goes to offset
    // and the block over length bytes; view mode: the offset's line (of
    // offset + length for a negative length) becomes the top line.
    void GotoPosition(int64_t offset, int64_t length) override;
    // Marks the addresses first..last, both included, in either order.
    void MarkRange(int, int, int64_t first, int64_t last) override;
    // Removes the block; the caret stays.
    void ClearBlock() override;
    bool HasBlock() const override { return blockFirst != blockEnd; }
    int CaretWidth() const override { return editMode ? cellWidth : 0; }
    Point CaretPixelPosition() const override;
    void PointToPosition(int x, int y, bool dragging, int& column, int64_t& line) const override;
    void MoveCaretTo(int column, int64_t line, bool extend) override;
    void MoveCaretBy(int columns, int64_t lines, bool extend) override;
    void Activated() override;
    void ReportStatus() override;
    bool ChangedOnDisk(const std::string& path) const override;
    int64_t RecentPosition() const override { return CaretOffset(); }
    bool KeyDown(KeyCode key, KeyModifiers modifiers) override;
    bool CharTyped(char32_t ch) override;
    void RightButtonDown(Point point) override;
    void Paint(const Rect& update, PaintList& list) const override;

    // --- HexSearchTarget ---
    // GotoPosition, ClearBlock, HasBlock and the caret and block accessors
    // below serve the window base and the search alike.
    const std::string& SearchedFile() const override { return fileWindow.Path(); }
    void ShowHit(int64_t first, int64_t length, bool backwards) override;
    void ReportCaret() override { NotifyCaret(); }
    bool PutBytes(int64_t offset, std::string_view bytes) override;
    void BytesReplaced() override;

    // --- Hex operations ---
    // Takes back the change of the byte at the caret; false when it has none.
    bool UndoAtCaret();
    bool CanUndoAtCaret() const;
    bool SetTextBlockOnly(bool on);
    bool SetAllCharacters(bool on);
    // The search of Find and FindNext, which a replace continues.
    HexFinder& Finder() { return finder; }

    int64_t CaretOffset() const override;
    int64_t FileSize() const override { return fileSize; }
    int64_t LineCount() const {
        return (fileSize + layout.BytesPerLine() - 1) / layout.BytesPerLine();
    }
    // The byte as shown: the change when withChanges and there is one; 0
    // one past the last byte.
    unsigned char ByteAt(int64_t offset, bool withChanges);
    bool EditMode() const override { return editMode; }
    bool CharArea() const { return charArea; }
    bool TextBlockOnly() const { return layout.textBlock; }
    bool AllCharacters() const { return allCharacters; }
    int CaretColumn() const override { return caretColumn; }
    int64_t CaretLine() const override { return caretLine; }
    int64_t BlockFirst() const override { return blockFirst; }
    int64_t BlockEnd() const override { return blockEnd; }
    const HexLayout& Layout() const { return layout; }
    const ChangeList& Changes() const { return changes; }
    // The recovery journal's view of the change list (not owned).
    void SetChangeObserver(ChangeObserver* observer) { changes.SetObserver(observer); }
    // Puts recovered changes back (each as if typed, without the memory
    // test): the window is then modified and repainted.
    void RestoreChanges(const std::vector<ByteChange>& restored);
    const FileWindow& Window() const { return fileWindow; }
    bool ReadErrorShown() const { return readError; }
    // The line (0-based) shown at the top.
    int64_t TopLine() const { return scroller.yPos; }

protected:
    void Scrolled() override;

private:
    void MoveCaret(int column, int64_t line, bool extend, int direction);
    void MoveCaretToOffset(int64_t offset, bool extend);
    void SetBlock(int64_t first, int64_t end);
    void RemoveBlock();
    void OffsetToCaret(int64_t offset, int& column, int64_t& line) const;
    void ScrollCaretIntoView();
    void InvalidateOffsets(int64_t first, int64_t end);
    bool RecordChange(int64_t offset, unsigned char newByte, unsigned char fileByte);
    void ReportReadResult(bool ok) const;
    void NotifyValue(int code, int64_t value);
    void NotifyCaret();
    void ApplyLayout();
    bool SaveInPlace();
    bool SaveCopy(const std::string& path, bool blockOnly);
    bool SaveFailed(int reasonId, std::string path = {});

    FileWindow fileWindow;
    ChangeList changes;
    HexLayout layout;
    SaveFailure saveFailure; // of the last Save
    int64_t fileSize = 0;
    bool allCharacters = false;
    bool editMode = false;
    mutable bool charArea = false; // set by PointToPosition for the click that follows
    int caretColumn = 10;
    int64_t caretLine = 0;
    int64_t blockFirst = 0;
    int64_t blockEnd = 0;
    int64_t blockAnchor = -1;
    mutable bool readError = false; // the read-error text is shown
    Point clickPoint{-1, -1};
    int64_t lastCaretOffset = -1;
    int64_t lastTopNotified = -1;
    HexFinder finder; // the last Find, for FindNext and a replace
};

} // namespace tarquel
