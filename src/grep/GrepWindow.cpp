/*
 * Shows a search's result document and turns its lines into requests to open files. ShowResult
 * takes over the lines, the hit ranges and the real names, which belong together by line index.
 * From then on listMode decides how keys, caret moves and painting behave: list mode highlights
 * the caret's line and keeps no block, while edit mode leaves the work to TextView and adds a
 * stream block. ToggleListMode is the switch between the two, and a search in the text goes
 * through it too.
 */
#include "grep/GrepWindow.h"

#include "base/ClipboardService.h"
#include "base/CodePage.h"
#include "base/CommandIds.h"
#include "base/Notifications.h"
#include "grep/GrepLines.h"
#include "text/BlockLines.h"
#include "text/ClipboardText.h"
#include "text/LineStore.h"
#include "text/PaintList.h"

#include <algorithm>

namespace tarquel {
namespace {

// The marks drawn over the first cell of a file line: a text file with
// hits, another file with hits, a listed or unreadable file.
char16_t KindMark(char first) {
    // Called for file lines only, so the default case stands for '*'.
    switch (first) {
    case '-':
        return u'\u25A0'; // black square
    case '+':
        return u'\u25C6'; // black diamond
    default:
        return u'\u25CB'; // white circle
    }
}

} // namespace

// The typed text goes before the ANSI one, and with both empty the title shows the file
// specifications. The settings are copied, because RunSearch, RequestForLine and WindowStatus read
// them later.
GrepWindow::GrepWindow(WindowHost& windowHost, const GrepSettings& settings,
                       const WindowKindSettings& kindSettings, DisplayOptions* options)
    // Titles are Unicode text (UTF-8, as file names are); the search text is ANSI.
    : TextView(windowHost,
               GrepTitle(settings.typedSearchText.empty() ? AnsiToUtf8(settings.searchText)
                                                          : settings.typedSearchText,
                         settings.fileSpecs),
               kindSettings, options),
      settingsCopy(settings) {
    SetKind(KindGrep);
    SetTabWidth(8);
}

GrepOutcome GrepWindow::RunSearch(GrepMonitor& monitor, WorkerPool& pool) {
    auto store = std::make_unique<LineStore>(100, 100);
    HitStore found;
    RealNames names;
    GrepEngine engine(settingsCopy, monitor, fileOptions);
    // Must come before Run, which fills the document the names are indexed by.
    engine.KeepNamesIn(&names);
    GrepOutcome outcome = engine.Run(*store, found, pool);
    ShowResult(std::move(store), std::move(found), std::move(names), outcome);
    return outcome;
}

void GrepWindow::ShowResult(std::unique_ptr<LineStore> store, HitStore hitStore, RealNames names,
                            const GrepOutcome& outcome) {
    // Hits and names are in place before SetLines brings in the lines they describe. With any
    // other result code the window keeps the lines it had and the new store is dropped, but the
    // counts are still taken over.
    hits = std::move(hitStore);
    realNames = std::move(names);
    fileCount = outcome.fileCount;
    hitCount = outcome.hitCount;
    if (outcome.code == GrepFoundSomething) SetLines(std::move(store));
}

bool GrepWindow::RequestForLine(int32_t line, bool startAssociated, HitRequest& out) const {
    std::string_view text = LineText(line);
    HitTarget target = ClassifyResultLine(text);
    if (target.kind == HitTarget::Kind::None || target.kind == HitTarget::Kind::AccessLine)
        return false;
    out = HitRequest{};
    out.startAssociated = startAssociated;
    out.position = target.position;
    out.hexEditor =
        target.kind == HitTarget::Kind::BinaryFile || target.kind == HitTarget::Kind::ByteHit;
    if (target.kind == HitTarget::Kind::ByteHit)
        // A text beyond ANSI was looked for by its UTF-8 bytes.
        out.markLength = static_cast<int64_t>(settingsCopy.typedSearchText.empty()
                                                  ? settingsCopy.searchText.size()
                                                  : settingsCopy.typedSearchText.size());
    // A hit line belongs to the nearest file line above it.
    int32_t fileLine = line;
    while (fileLine >= 0 && !IsFileLine(LineText(fileLine))) --fileLine;
    if (fileLine < 0) return false;
    auto real = realNames.find(fileLine);
    out.file = real != realNames.end() ? real->second : PathOfFileLine(LineText(fileLine));
    return !out.file.empty();
}

void GrepWindow::OpenHit(bool startAssociated) {
    if (!lines) return;
    // Short lines are passed over silently; without this check they would beep below.
    if (LineText(caretLine).size() < 2) return;
    HitRequest request;
    if (!RequestForLine(caretLine, startAssociated, request)) {
        host.Beep();
        return;
    }
    if (hitHandler) hitHandler(request);
}

void GrepWindow::ToggleListMode() {
    // Done while the old mode still holds, so that the marked area is repainted and no block is
    // carried into list mode.
    ClearBlock();
    listMode = !listMode;
    if (listMode) caretColumn = 0;
    FrameNotice notice;
    notice.line = listMode ? 2 : 1;
    Notify(NotifyMode, notice);
    // Runs after the switch and so takes the new mode's branch: list mode reports the current
    // line, edit mode sets the empty block to the caret. The line is unchanged, so the whole
    // window is invalidated separately below.
    AfterCaretMove(caretLine, caretColumn, false);
    if (listMode)
        host.DestroyCaret();
    else
        RecreateCaret();
    host.Invalidate(host.ClientRect());
}

EditorWindow::StatusFacts GrepWindow::WindowStatus() const {
    StatusFacts facts;
    facts.mode = listMode ? 2 : 1;
    facts.fileCount = fileCount;
    facts.hitCount = hitCount;
    // Without a search text the files were merely listed, so there is nothing to report as
    // searched.
    if (!settingsCopy.searchText.empty()) facts.searchedIn = settingsCopy.fileSpecs;
    return facts;
}

bool GrepWindow::Command(int id) {
    switch (id) {
    case CmdOpenHit:
        OpenHit(false);
        return true;
    case CmdStartAssociated:
        OpenHit(true);
        return true;
    case CmdEditMode:
        ToggleListMode();
        return true;
    default:
        return false;
    }
}

bool GrepWindow::Copy() {
    // Nothing marked counts as success and leaves the clipboard as it was; false means that the
    // block gave no text or the clipboard refused it.
    if (!lines || block.IsEmpty()) return true;
    BlockClipboardSource text(*lines, block, false, true, CurrentCharset(), tabWidth);
    if (!text.HasText()) return false;
    return Clipboard().SetText(text, CurrentCharset());
}

void GrepWindow::SelectAll() {
    if (listMode || !lines) return;
    // The first move drops any block, the second extends from the start to the end.
    GotoStart(false);
    GotoEnd(true);
}

// Columns and lines count from 1, and the caret ends at the last position given. Columns 3 to 5 of
// one line become caret moves to 2 and then 5, which covers three cells. Given backwards, 5 to 3,
// they become 5 and then 2: the same cells with the caret at their start.
void GrepWindow::MarkRange(int firstColumn, int lastColumn, int64_t fromLine, int64_t toLine) {
    if (listMode || !lines) return;
    // Lines from 1; one beyond the text's either end still moves the caret there.
    const int32_t firstLine = LineWithinReach(fromLine - 1) + 1;
    const int32_t lastLine = LineWithinReach(toLine - 1) + 1;
    // Both given columns are inside the range: the later end moves one on.
    if (lastLine > firstLine || (lastLine == firstLine && lastColumn >= firstColumn))
        ++lastColumn;
    else
        ++firstColumn;
    MoveCaretTo(firstColumn - 1, firstLine - 1, false);
    MoveCaretTo(lastColumn - 1, lastLine - 1, true);
}

void GrepWindow::ClearBlock() {
    // The old area has to be invalidated before the block that describes it is overwritten.
    if (!block.IsEmpty())
        InvalidateStreamBlock(block.firstLine, block.firstColumn, block.lastLine, block.lastColumn);
    block = Block::At({caretLine, caretColumn});
}

std::unique_ptr<LineSource> GrepWindow::BlockLineSource() {
    if (!lines || block.IsEmpty()) return nullptr;
    return std::make_unique<BlockLines>(*lines, &block, false, false, 0);
}

bool GrepWindow::BlockLineRange(int32_t& first, int32_t& last) const {
    if (block.IsEmpty()) return false;
    first = block.firstLine;
    // A block that ends in column 0 still counts its last line.
    last = block.lastLine;
    return true;
}

bool GrepWindow::KeyDown(KeyCode key, KeyModifiers modifiers) {
    if (!listMode || !lines) return TextView::KeyDown(key, modifiers);
    switch (key) {
    case KeyCode::Return:
        OpenHit(false);
        return true;
    case KeyCode::Home:
        // With no caret column in list mode, Home, End, Left and Right scroll sideways and leave
        // the highlighted line alone.
        ScrollToPosition(0, scroller.yPos);
        return true;
    case KeyCode::End:
        ScrollToPosition(scroller.xRange, scroller.yPos);
        return true;
    case KeyCode::Left:
        ScrollBy(-1, 0);
        return true;
    case KeyCode::Right:
        ScrollBy(1, 0);
        return true;
    default: {
        // Up, Down, the page keys and the rest move the line highlight as in
        // the text view, without a block and with the caret column ignored.
        KeyModifiers plain = modifiers;
        plain.shift = false;
        int32_t before = caretLine;
        bool taken = TextView::KeyDown(key, plain);
        // The text view may have moved the column, which list mode keeps at 0.
        caretColumn = 0;
        if (caretLine != before) host.Invalidate(host.ClientRect());
        return taken;
    }
    }
}

void GrepWindow::LeftDoubleClick(Point point, KeyModifiers modifiers) {
    if (!listMode) {
        TextView::LeftDoubleClick(point, modifiers);
        return;
    }
    // Opens the caret's line; the point itself is not consulted.
    OpenHit(false);
}

// Keeps block and highlight in step with the caret. In edit mode an extending move stretches the
// block from the old caret position to the new one, and any other move collapses it to the caret.
// List mode ignores the column and extend, and reports the line, counted from 1.
void GrepWindow::AfterCaretMove(int32_t oldLine, int oldColumn, bool extend) {
    if (!listMode) {
        TextView::AfterCaretMove(oldLine, oldColumn, extend);
        // The old block is kept because both areas need repainting: the old one to remove its
        // marking, the new one to show it.
        Block old = block;
        block = extend ? ExtendBlock(block, {oldLine, oldColumn}, {caretLine, caretColumn}, false)
                       : Block::At({caretLine, caretColumn});
        if (!old.IsEmpty())
            InvalidateStreamBlock(old.firstLine, old.firstColumn, old.lastLine, old.lastColumn);
        if (!block.IsEmpty())
            InvalidateStreamBlock(block.firstLine, block.firstColumn, block.lastLine,
                                  block.lastColumn);
        return;
    }
    if (oldLine != caretLine) {
        // The highlight moves with the line.
        host.Invalidate(host.ClientRect());
    }
    FrameNotice notice;
    notice.line = caretLine + 1;
    Notify(NotifyResultLine, notice);
}

CaretOffer GrepWindow::WordAtCaret(std::string& out) const {
    // List mode shows no caret, so there is no word to offer.
    if (listMode) {
        out.clear();
        return CaretOffer::None;
    }
    return TextView::WordAtCaret(out);
}

// Runs find in edit mode, since list mode keeps neither a block nor a caret column that could show
// the match. After a match the window stays in edit mode, because switching back would clear the
// block and reset the column. Without one, a window that came from list mode returns to it.
bool GrepWindow::FindInEditMode(const std::function<bool()>& find) {
    bool wasList = listMode;
    if (wasList) ToggleListMode();
    bool found = find();
    if (wasList && !found) ToggleListMode();
    return found;
}

bool GrepWindow::Find(const SearchOptions& options) {
    return FindInEditMode([&] { return TextView::Find(options); });
}

bool GrepWindow::FindNext() {
    return FindInEditMode([&] { return TextView::FindNext(); });
}

int32_t GrepWindow::HorizontalRange(int clientWidth) const {
    // Before the cell width is known, 1 stands in and avoids a division by zero.
    int visible = cellWidth > 0 ? clientWidth / cellWidth : 1;
    // Leaves 16 columns of room past the longest line. Width 100 with 80 visible gives 36; width
    // 60 would give -4 and is raised to 16.
    return std::max(16, textWidth - visible + 16);
}

void GrepWindow::DrawLine(PaintList& list, std::string_view text, int32_t line, int x, int y,
                          int length) const {
    text = text.substr(0, static_cast<size_t>(std::max(0, length)));
    const bool fileLine = IsFileLine(text);
    std::string shown(text);
    // A blank keeps the cell's place, so the hit columns still fit, and leaves it free for the
    // mark drawn at the end.
    if (fileLine) shown[0] = ' ';
    // Hits that do not match the document line for line would colour the wrong text, so the line
    // is then drawn plain.
    const bool coloured = lines && hits.size() == static_cast<size_t>(lines->LineCount()) &&
                          line >= 0 && static_cast<size_t>(line) < hits.size();
    if (coloured && !hits[static_cast<size_t>(line)].empty()) {
        size_t at = 0;
        int pixel = 0;
        // Alternates plain and hit runs, with at as the end of what is drawn and pixel carrying
        // the position from run to run. Both ends are limited to the shown text, which may be cut
        // short by length.
        for (const HitRange& r : hits[static_cast<size_t>(line)]) {
            size_t from = std::min(shown.size(), static_cast<size_t>(std::max(0, r.start)));
            size_t to = std::min(shown.size(), static_cast<size_t>(std::max(r.start, r.end)));
            // Ranges must ascend without overlap: after 8 to 11, one starting at 10 is skipped, as
            // its text is already drawn, while one starting at 11 is taken.
            if (from < at) continue;
            pixel = AddTextRuns(list, shown, at, from, pixel, x, y, textColour);
            pixel = AddTextRuns(list, shown, from, to, pixel, x, y, extraColour);
            at = to;
        }
        // Tabs at the end have nothing to show and are left out of the last run.
        size_t drawn = shown.size();
        while (drawn > at && shown[drawn - 1] == '\t') --drawn;
        AddTextRuns(list, shown, at, drawn, pixel, x, y, textColour);
    } else {
        TextView::DrawLine(list, shown, line, x, y, static_cast<int>(shown.size()));
    }
    if (fileLine) {
        TextRun mark;
        mark.x = x + 1;
        mark.y = y;
        // Reads the kind from text, since shown has a blank there by now.
        mark.text = std::u16string(1, KindMark(text[0]));
        mark.colour = extraColour;
        list.texts.push_back(std::move(mark));
    }
}

void GrepWindow::PaintBlock(PaintList& list, int firstRow, int lastRow) const {
    if (!listMode) {
        if (!block.IsEmpty())
            AddStreamBlockArea(list, block.firstLine, block.firstColumn, block.lastLine,
                               block.lastColumn, firstRow, lastRow);
        return;
    }
    // The list-mode highlight: the current line inverted over the whole width.
    int row = caretLine - scroller.yPos;
    if (row < firstRow || row > lastRow) return;
    Rect client = host.ClientRect();
    list.inversions.push_back(Rect{margin, row * lineHeight, client.right, (row + 1) * lineHeight});
}

} // namespace tarquel
