// The base of the three kinds of document window (text editor, hex editor,
// global-search result window): the character grid of one font, the margin,
// three colours, DOS mode, the caret's life cycle, mouse selection with
// automatic scrolling, the page and arrow keys, scrolling in characters and
// lines, the file information and the notifications to the frame. It is a
// core object: everything it needs from the window system goes through
// WindowHost, so all of its rules run under a fake host in tests.
#pragma once

#include "base/Charset.h"
#include "base/Colour.h"
#include "base/WindowKind.h"
#include "fs/FileInfo.h"
#include "text/EditorScroller.h"
#include "text/KeyCode.h"
#include "text/LoadStatus.h"
#include "text/PaintList.h"
#include "text/TextMetrics.h"
#include "text/ViewGeometry.h"
#include "text/WindowHost.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarquel {

class PrintSink;
enum class PrintRange : int;
struct InsertedFile;
struct SearchOptions;

// The per-kind settings a window starts from (colours, initial values, font).
struct WindowKindSettings {
    uint32_t textColour = NoColour;
    uint32_t backgroundColour = NoColour;
    uint32_t extraColour = NoColour;
    int tabWidth = 8;
    bool dosMode = false;
    bool autoIndent = false; // text editor only
    std::shared_ptr<const TextMetrics> font;
    TextFileOptions fileOptions; // how a text window reads its file and pastes
};

inline constexpr int AutoScrollIntervalMs = 30;

class EditorWindow {
public:
    EditorWindow(WindowHost& host, std::string title, const WindowKindSettings& settings);
    virtual ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Called once the window exists: reads the file information, sets the
    // font (or DOS mode) and tells the frame (codes 1 and 3).
    void SetUp();
    // Must be called by the owner before the host goes away; sends code 2.
    // The destructor calls it too, while the host is still alive.
    void TearDown();

    // --- Virtual operations, in the order the frame relies on ---
    virtual bool IsModified() const { return false; }
    // Runs a command meant for the active window (editing, search, hex
    // operations): false when this kind of window does not take it, so the
    // frame can fall back to the window-base operations below.
    virtual bool Command(int) { return false; }
    // What the status line shows of a window beyond the caret: its mode
    // (0 view, 1 edit, 2 list) and, for a result window, the counters of its
    // search (-1: none shown) and the specifications searched.
    struct StatusFacts {
        int mode = 0;
        int32_t fileCount = -1;
        int32_t hitCount = -1;
        std::string searchedIn;
    };
    virtual StatusFacts WindowStatus() const { return {}; }
    virtual bool RefreshFileInfo();
    const FileInfo* GetFileInfo() const { return fileInfo.size == -1 ? nullptr : &fileInfo; }
    virtual bool Save(const std::string& path, bool blockOnly, int lineEndKind);
    // Why the last Save of a window that saves itself failed: the string of
    // the reason for the file error box (0: the default, string 53) and the
    // file the box names (empty: the file saved to).
    struct SaveFailure {
        int reasonId = 0;
        std::string path;
    };
    virtual SaveFailure LastSaveFailure() const { return {}; }
    virtual bool RenameFile(const std::string& oldName, const std::string& newName);
    // firstLine and lastLine: the lines (0-based) or, in a hex window, the
    // byte addresses of a range the caller gives; each kind checks them
    // against its own limits.
    virtual bool EmitLines(PrintSink* printer, PrintRange range, int64_t firstLine,
                           int64_t lastLine);
    virtual bool CanUndo() const { return false; }
    virtual bool Undo() { return false; }
    virtual bool Copy() { return false; }
    virtual bool Cut() { return true; }
    virtual bool Paste() { return true; }
    virtual bool DeleteBlock() { return true; }
    virtual bool Find(const SearchOptions& options);
    virtual bool FindNext();
    virtual int32_t HorizontalRange(int clientWidth) const;
    virtual int64_t VerticalRange(int clientHeight) const;
    virtual void SizeScroller();
    virtual void SetFont(std::shared_ptr<const TextMetrics> newFont, bool withoutRepaint);
    // Switching DOS mode on leaves UTF-8; switching it off keeps it.
    virtual bool SetDOSMode(bool on);
    // ANSI and OEM as SetDOSMode(false/true); UTF-8 shows the bytes as
    // UTF-8 characters in the user's font.
    virtual void SetCharset(Charset set);
    virtual bool SetSystemFont(bool value, bool apply);
    // The slot's previous colour; the window repaints.
    virtual uint32_t SetColour(ColourSlot which, uint32_t colour);
    virtual void ToggleInsertMode() {}
    // The text editor's own state and switches, asked of every window so the
    // frame needs no cast: redo, the ten bookmarks, the insert switch (read
    // only for text windows), the shared editing switches and select all.
    virtual bool CanRedo() const { return false; }
    virtual bool BookmarkSet(int) const { return false; }
    virtual bool InsertMode() const { return true; }
    virtual void ApplyEditingOptions() {}
    virtual void SelectAll() {}
    // "Datei einfügen" (see TextEditor::InsertFile); other kinds insert
    // nothing and report no message.
    virtual InsertedFile InsertFile(const std::string& path, bool asStream);
    virtual void GotoStart(bool) {}
    virtual void GotoEnd(bool) {}
    // A text window: the line (0-based) and the column; a hex window: the
    // byte address and the bytes to mark. Positions are 64-bit, as a hex
    // window's file may pass 4 GiB; a text window refuses what its document
    // does not hold.
    virtual void GotoPosition(int64_t, int64_t) {}
    // The same with the column counted as the status line shows it (the
    // command line's /C); a window that counts bytes there takes it as is.
    virtual void GotoShownPosition(int64_t line, int64_t column) { GotoPosition(line, column); }
    // Columns and lines from 1 (text), or two byte addresses (hex).
    virtual void MarkRange(int, int, int64_t, int64_t) {}
    virtual void ClearBlock() {}
    virtual bool HasBlock() const { return false; }
    virtual bool IsEmpty() const { return false; }
    virtual const std::string& GetTitle() const { return title; }
    virtual int CaretWidth() const { return 0; }
    virtual Point CaretPixelPosition() const { return {}; }
    // Lines are 64-bit like the other positions (a hex window's pass 2^31);
    // a text view brings them to its own lines.
    virtual void PointToPosition(int x, int y, bool dragging, int& column, int64_t& line) const;
    virtual void MoveCaretTo(int column, int64_t line, bool extend);
    virtual void MoveCaretBy(int columns, int64_t lines, bool extend);
    virtual void Activated() {}
    // Sends the values the status line shows for this window (the hex
    // offset, byte and mode) once the frame has set up the window's fields.
    virtual void ReportStatus() {}
    // Whether path names the window's own file and another program changed
    // it since it was read (the frame asks before writing over it).
    virtual bool ChangedOnDisk(const std::string&) const { return false; }
    // Where the window stands for the recent-files list: the caret line, or
    // the caret's byte address in a hex window.
    virtual int64_t RecentPosition() const { return 0; }

    // --- Input from the host ---
    // Keys: true when handled. The base handles the page and arrow keys.
    virtual bool KeyDown(KeyCode key, KeyModifiers modifiers);
    // A key pressed with Alt held: notify 61; false = default processing.
    virtual bool SystemKeyDown(KeyCode key, KeyModifiers modifiers);
    // A typed character (Unicode); the base types nothing.
    virtual bool CharTyped(char32_t) { return false; }
    virtual void LeftButtonDown(Point point, KeyModifiers modifiers);
    virtual void LeftButtonUp(Point point);
    virtual void LeftDoubleClick(Point, KeyModifiers) {}
    virtual void MouseMove(Point point);
    virtual void RightButtonDown(Point point);
    // Wheel turned by this many columns and lines (negative = towards the start).
    virtual void Wheel(int columns, int lines);
    // One step of automatic scrolling while selecting (from the host's timer).
    void AutoScrollStep();
    void FocusIn();
    void FocusOut();
    // MDI activation and deactivation.
    void SetActive(bool activating);
    // The client area got this size in pixels.
    virtual void ClientResized(int width, int height);
    // A scroll bar was moved by the user to this position.
    void ScrollBarMoved(bool horizontal, int64_t position);
    // The title as the window system shows it: the name only when minimised
    // (except for the search result window).
    std::string DisplayTitle() const;
    // Fills list with what lies in the update rectangle.
    virtual void Paint(const Rect& update, PaintList& list) const;

    // Not virtual: "open read-only".
    void MarkReadOnly();
    // Close query: true unless modified; a modified window asks the frame.
    bool QueryClose();

    // --- Scrolling ---
    void ScrollToPosition(int32_t x, int64_t y);
    void ScrollBy(int32_t dx, int64_t dy) {
        ScrollToPosition(scroller.xPos + dx, scroller.yPos + dy);
    }

    // --- State ---
    int Kind() const { return kind; }
    int CellWidth() const { return cellWidth; }
    int LineHeight() const { return lineHeight; }
    int Margin() const { return margin; }
    bool FixedPitch() const { return fixedPitch; }
    int TabWidth() const { return tabWidth; }
    uint32_t TextColour() const { return textColour; }
    uint32_t BackgroundColour() const { return backgroundColour; }
    uint32_t ExtraColour() const { return extraColour; }
    bool DosMode() const { return dosMode; }
    bool Utf8Mode() const { return utf8; }
    Charset CurrentCharset() const {
        return utf8 ? Charset::Utf8 : dosMode ? Charset::Oem : Charset::Ansi;
    }
    int DosGlyphIndex() const { return dosGlyphIndex; }
    bool Selecting() const { return selecting; }
    bool Active() const { return active; }
    bool ReadOnly() const { return readOnly; }
    bool SystemFontMode() const { return systemFont; }
    const EditorScroller& Scroller() const { return scroller; }
    const std::shared_ptr<const TextMetrics>& CurrentFont() const { return font; }
    const std::shared_ptr<const TextMetrics>& UserFont() const { return userFont; }
    // Character advances of the 256 bytes in the current font and code page.
    const int* ByteAdvances() const { return byteAdvances; }
    // The Unicode character each byte shows in the current code page.
    char16_t Glyph(unsigned char byte) const { return glyphs[byte]; }
    WindowHost& Host() const { return host; }

protected:
    // Notifies the frame; codes 21 and 22 only while active, nothing before set-up
    // except where the caller decides otherwise.
    bool Notify(int code, FrameNotice notice = {});
    // Puts the caret at CaretPixelPosition when the window has one.
    void PlaceCaret();
    void RecreateCaret();
    void SetKind(int newKind) { kind = newKind; }
    // Called after every change of the scroll position.
    virtual void Scrolled() {}
    void RebuildGlyphs();
    bool AutoScrollBlocked(int dx, int dy) const;
    void MoveCaretByMouse(int dx, int dy);

    WindowHost& host;
    int kind = KindNone;
    std::string title;
    std::shared_ptr<const TextMetrics> font;
    std::shared_ptr<const TextMetrics> userFont;
    int cellWidth = 8;
    int lineHeight = 16;
    int margin = 0;
    bool fixedPitch = true;
    int tabWidth = 8;
    uint32_t textColour = NoColour;
    uint32_t backgroundColour = NoColour;
    uint32_t extraColour = NoColour;
    bool dosMode = false;
    bool utf8 = false; // never together with dosMode
    int dosGlyphIndex = 0;
    bool selecting = false;
    Point mousePoint;
    bool active = false;
    bool mouseScrolling = false;
    bool readOnly = false;
    bool systemFont = false;
    bool setUp = false;
    bool hasCaret = false;
    bool hasFocus = false;
    bool extendSelection = false; // Shift held at the left-button press
    FileInfo fileInfo;
    EditorScroller scroller;
    char16_t glyphs[256] = {};
    int byteAdvances[256] = {};
};

} // namespace tarquel
