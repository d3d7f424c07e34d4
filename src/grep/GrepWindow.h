// The result window of a global search: a text view over the result
// document (kind 3). In list mode (its start) a full-width highlight moves
// from line to line and Enter opens the hit under it; in edit mode it is an
// ordinary text view whose text can be marked, copied and searched. Hits are
// drawn in the window's hit colour while the hit store has one entry per line.
#pragma once

#include "grep/GrepEngine.h"
#include "grep/GrepLines.h"
#include "grep/HitStore.h"
#include "settings/GrepSettings.h"
#include "text/Block.h"
#include "text/TextView.h"

#include <functional>
#include <string>

namespace tarquel {

class GrepMonitor;
class WorkerPool;

// What opening a result line asks the frame to do.
struct HitRequest {
    std::string file;
    bool hexEditor = false;
    int64_t position = -1;   // 0-based line, or file offset; -1 none
    int64_t markLength = -1; // bytes to mark in the hex editor; -1 none
    bool startAssociated = false;
};

class GrepWindow : public TextView {
public:
    GrepWindow(WindowHost& host, const GrepSettings& settings,
               const WindowKindSettings& kindSettings, DisplayOptions* options = nullptr);

    // Runs the search on this thread and the pool's and shows its result;
    // the result code of the engine.
    GrepOutcome RunSearch(GrepMonitor& monitor, WorkerPool& pool);
    // Shows the result of a search run elsewhere (GrepJob).
    void ShowResult(std::unique_ptr<LineStore> store, HitStore hitStore, RealNames names,
                    const GrepOutcome& outcome);
    // How the search reads text files (the frame's options for this window).
    const TextFileOptions& FileOptions() const { return fileOptions; }

    // Where opened hits go (the frame); without a handler nothing opens.
    using HitHandler = std::function<void(const HitRequest&)>;
    void SetHitHandler(HitHandler handler) { hitHandler = std::move(handler); }
    // The request for the current line, when it leads anywhere; the access
    // line and short lines give none (the access line beeps).
    bool RequestForLine(int32_t line, bool startAssociated, HitRequest& out) const;
    void OpenHit(bool startAssociated);

    bool ListMode() const { return listMode; }
    void ToggleListMode();
    const HitStore& Hits() const { return hits; }
    const GrepSettings& SearchSettings() const { return settingsCopy; }
    int32_t FileCount() const { return fileCount; }
    int32_t HitCount() const { return hitCount; }

    // --- Window operations ---
    bool Command(int id) override;
    StatusFacts WindowStatus() const override;
    // Edit mode marks a stream block with Shift and the mouse; a copy leaves
    // out the three-character prefix of file lines. List mode has no block.
    bool Copy() override;
    void SelectAll() override;
    void MarkRange(int firstColumn, int lastColumn, int64_t fromLine, int64_t toLine) override;
    void ClearBlock() override;
    bool HasBlock() const override { return !block.IsEmpty(); }
    const Block& GetBlock() const { return block; }
    const Block* MarkedBlock() const override { return block.IsEmpty() ? nullptr : &block; }
    bool KeyDown(KeyCode key, KeyModifiers modifiers) override;
    void LeftDoubleClick(Point point, KeyModifiers modifiers) override;
    void DrawLine(PaintList& list, std::string_view text, int32_t line, int x, int y,
                  int length) const override;
    void AfterCaretMove(int32_t oldLine, int oldColumn, bool extend) override;
    CaretOffer WordAtCaret(std::string& out) const override;
    bool Find(const SearchOptions& options) override;
    bool FindNext() override;
    int32_t HorizontalRange(int clientWidth) const override;

protected:
    void PaintBlock(PaintList& list, int firstRow, int lastRow) const override;
    std::unique_ptr<LineSource> BlockLineSource() override;
    bool BlockLineRange(int32_t& first, int32_t& last) const override;

private:
    bool FindInEditMode(const std::function<bool()>& find);

    GrepSettings settingsCopy;
    HitStore hits;
    RealNames realNames; // the bytes of names shown otherwise
    int32_t fileCount = 0;
    int32_t hitCount = -1;
    bool listMode = true;
    Block block; // edit mode only
    HitHandler hitHandler;
};

} // namespace tarquel
