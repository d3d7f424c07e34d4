// The document window that shows a LineStore as lines of text: tab expansion,
// the line-number column, marks for blanks, tabs and line ends, tag colouring
// of HTML files, the end-of-text mark, the mapping between pixels, display
// columns and byte columns, and keeping the caret in view. The text editor
// and the global-search result window derive from it.
#pragma once

#include "base/CreationResult.h"
#include "text/DisplayOptions.h"
#include "text/EditorWindow.h"
#include "text/LineLayout.h"
#include "text/LineSource.h"
#include "text/TextSave.h"
#include "text/ViewSearch.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarquel {

class LineStore;
struct Block;

// What a view offers at its caret as a search text (WordAtCaret).
enum class CaretOffer : int {
    None = 0,      // nothing: no word at the caret
    Word = 1,      // the word around the caret
    Selection = 2, // the text of a block within one line
};

class TextView : public EditorWindow {
public:
    // options: the display options of this kind of window (shared, not owned;
    // a private record is used when null).
    TextView(WindowHost& host, std::string title, const WindowKindSettings& settings,
             DisplayOptions* options = nullptr);
    ~TextView() override;

    // Loads the document (LoadDocument) and puts the view into its initial
    // state; called after construction and before SetUp (which
    // EditorWidget::SetWindow does). False when loading failed; LoadResult()
    // then says why.
    bool Load(const WindowKindSettings& settings);
    // Why Load failed (also set as the process-wide creation result).
    CreationResult LoadResult() const { return creationResult; }
    // Gives the view a store to show (result windows, tests); resets the caret.
    void SetLines(std::unique_ptr<LineStore> store);
    const LineStore* Lines() const { return lines.get(); }
    LineStore* Lines() { return lines.get(); }
    int32_t LineCount() const;
    // A 0-based line a caller names (a range's end), brought to the lines the
    // caret can be put on or just beyond: from -1 to LineCount().
    int32_t LineWithinReach(int64_t line) const;
    // The bytes of line n; empty for a missing line.
    std::string_view LineText(int32_t n) const;

    // --- Operations this view adds, in slot order ---
    virtual void DrawLine(PaintList& list, std::string_view text, int32_t line, int x, int y,
                          int length) const;
    virtual bool LoadDocument();
    // The text editor decides what it offers.
    virtual CaretOffer WordAtCaret(std::string& out) const {
        out.clear();
        return CaretOffer::None;
    }
    // After every caret move: tells the frame (code 22); the text editor
    // also moves the block.
    virtual void AfterCaretMove(int32_t oldLine, int oldColumn, bool extend);
    virtual void ScrollCaretIntoView();
    virtual bool IsColumnMode() const { return false; }
    // The view's block (null when it has none): what a search of the marked
    // text keeps to, and what "Markieren" offers.
    virtual const Block* MarkedBlock() const { return nullptr; }

    // --- Window-base operations this view provides ---
    bool Save(const std::string& path, bool blockOnly, int lineEndKind) override;
    bool RenameFile(const std::string& oldName, const std::string& newName) override;
    // path is the loaded file's name and that file is no longer the one read
    // (another file under the name, or other size or time); a file that is
    // gone counts as unchanged: writing it cannot lose another text.
    bool ChangedOnDisk(const std::string& path) const override;
    // The block (its columns in column mode, else its lines whole), the lines
    // first..last, or the whole text.
    bool EmitLines(PrintSink* printer, PrintRange range, int64_t firstLine,
                   int64_t lastLine) override;
    int32_t HorizontalRange(int clientWidth) const override;
    int64_t VerticalRange(int clientHeight) const override;
    void SetFont(std::shared_ptr<const TextMetrics> newFont, bool withoutRepaint) override;
    void GotoStart(bool extend) override;
    void GotoEnd(bool extend) override;
    // Nothing for a line the document does not have or a column past the
    // line's end; a negative column selects the line.
    void GotoPosition(int64_t line, int64_t column) override;
    void GotoShownPosition(int64_t line, int64_t column) override;
    int CaretWidth() const override { return 2; }
    Point CaretPixelPosition() const override;
    void PointToPosition(int x, int y, bool dragging, int& column, int64_t& line) const override;
    // A line before the first or past the last goes to that line.
    void MoveCaretTo(int column, int64_t line, bool extend) override;
    void MoveCaretBy(int columns, int64_t lines, bool extend) override;
    bool KeyDown(KeyCode key, KeyModifiers modifiers) override;
    void Paint(const Rect& update, PaintList& list) const override;
    // Through the view's search (see ViewSearch.h).
    bool Find(const SearchOptions& what) override { return Find(what, true); }
    bool FindNext() override { return FindNext(true); }
    // The same with the hit selected or only the caret moved (ViewSearch).
    bool Find(const SearchOptions& what, bool markHit);
    bool FindNext(bool markHit);
    // The view's search, made on the first Find; null before.
    ViewSearch* Search() const { return search.get(); }

    // --- Display switches ---
    bool SetLineNumbers(bool on);
    bool LineNumbers() const { return lineNumbers; }
    void SetTabWidth(int characters);
    void SetShowNonPrintable(bool on);
    bool ShowNonPrintable() const { return options->showNonPrintable; }
    void SetHtmlTags(bool on, uint32_t tagColour);
    bool HtmlTags() const { return htmlTags; }
    // Whole document saves make a .BAK of the old file first (option 0).
    void SetMakeBackup(bool on) { makeBackup = on; }
    const SaveResult& LastSaveResult() const { return lastSave; }
    // Selects the line: the block holds it with its line end, the caret at its start.
    void SelectLine(int32_t line);

    // Repaints line from the pixel x of column to the right edge, and with
    // wholeRest every row below it too.
    void InvalidateFrom(int32_t line, int column, bool wholeRest);
    // Every row of the window, the line numbers too.
    void InvalidateAll() { host.Invalidate(host.ClientRect()); }

    // --- Geometry ---
    // Pixel x of byte column k in line n, relative to the text origin.
    int PixelX(int32_t line, int column) const;
    // Byte column at pixel x (x counted from the window's left edge, the margin included).
    int ColumnAtPixel(int32_t line, int x) const;
    int DisplayColumn(int32_t line, int byteColumn) const;
    int ByteColumn(int32_t line, int displayColumn) const;
    // Width of the line-number column: room for the digits of the line
    // count (at least six) and the gap before the text.
    int LineNumberWidth() const;
    int LineNumberDigits() const;
    // The line count changed: the line-number column follows its digits.
    void LineCountChanged();

    int32_t CaretLine() const { return caretLine; }
    int CaretColumn() const { return caretColumn; }
    int TextWidth() const { return textWidth; }
    // Raises the horizontal range when a line became wider (editing).
    void RaiseTextWidth(int characters);
    int TabPixels() const { return tabPixels; }
    DisplayOptions& Options() const { return *options; }
    LineLayout Layout() const {
        return LineLayout(ByteAdvances(), tabPixels, utf8 ? cellWidth : 0);
    }
    // UTF-8: the character set changes the layout; the caret moves off any
    // byte that does not start a cluster.
    void SetCharset(Charset set) override;

protected:
    // Whether the caret may stand beyond the end of a line (the text editor's
    // global option); the plain view never allows it.
    virtual bool FreeCaretMovement() const { return false; }
    // UTF-8: the caret column after columns steps (clusters within the line).
    int Utf8StepColumn(int columns) const;
    // The lines of the block for a block save or print (in column form in
    // column mode); null when there is no block.
    virtual std::unique_ptr<LineSource> BlockLineSource() { return nullptr; }
    // The first and last line of the block; false when there is none.
    virtual bool BlockLineRange(int32_t&, int32_t&) const { return false; }
    // Adds the inverted block area of rows firstRow..lastRow; the plain view has no block.
    virtual void PaintBlock(PaintList&, int, int) const {}
    // Inverted areas for a stream block and for a column block (display
    // columns), clipped to rows firstRow..lastRow and never left of the margin.
    void AddStreamBlockArea(PaintList& list, int32_t firstLine, int firstColumn, int32_t lastLine,
                            int lastColumn, int firstRow, int lastRow) const;
    void AddColumnBlockArea(PaintList& list, int32_t firstLine, int firstDisplay, int32_t lastLine,
                            int lastDisplay, int firstRow, int lastRow) const;
    // Repaints the visible part of a stream block or of a column block
    // (display columns): what changes when a block grows, shrinks or goes.
    void InvalidateStreamBlock(int32_t firstLine, int firstColumn, int32_t lastLine,
                               int lastColumn);
    void InvalidateColumnBlock(int32_t firstLine, int firstDisplay, int32_t lastLine,
                               int lastDisplay);
    // Draws text[from, to) in colour, tab-expanded from the line's start at
    // x; pixel is the extent of text[0, from). Returns the extent of text[0, to).
    int AddTextRuns(PaintList& list, std::string_view text, size_t from, size_t to, int pixel,
                    int x, int y, uint32_t colour) const;
    void AddMarks(PaintList& list, std::string_view text, int x, int y) const;
    // AddTextRuns for a UTF-8 line: ASCII in runs, every other cluster a run
    // of its own, drawn as one shaped character where the layout put it.
    int AddUtf8TextRuns(PaintList& list, std::string_view text, size_t from, size_t to, int pixel,
                        int x, int y, uint32_t colour) const;

    // A UTF-8 line is dear to measure, and one caret move asks for the
    // caret's pixel x and display column several times (the scroll, the
    // caret's place, the status line, the block): they are measured once.
    // Valid only while MoveCaretTo runs, as no edit comes in between.
    struct CaretMeasures {
        bool valid = false;
        int32_t line = 0;
        int column = 0;
        int pixel = 0;
        int display = 0;
    };
    mutable CaretMeasures caretMeasures;
    void MeasureCaret();

    std::unique_ptr<LineStore> lines;
    int32_t caretLine = 0;
    int caretColumn = 0;
    int textWidth = 1;
    int tabPixels = 64;
    int tabStopCount = 1;
    int savedMargin = 0;
    bool lineNumbers = false;
    bool htmlTags = false;
    uint32_t tagColour = 0x000000FF;
    bool makeBackup = false;
    CreationResult creationResult = CreationResult::Ok;
    SaveResult lastSave;
    TextFileOptions fileOptions; // of the frame, when it made the window
    DisplayOptions ownOptions;
    DisplayOptions* options;
    std::unique_ptr<ViewSearch> search;
};

} // namespace tarquel
