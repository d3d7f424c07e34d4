// Find and FindNext of the text views (the text editor and the result
// window): where a search starts, the marked range and the column limits of
// a column block, and how a hit is shown (selected, or with the caret only
// when the caller asks so: a replace without confirmation).
#pragma once

#include "search/LineSearcher.h"
#include "text/CellBlock.h"
#include "text/ViewSearch.h"

#include <cstdint>
#include <memory>

namespace tarquel {

class LineStore;
class TextView;

// Where a search leaves its hit: a hit forwards on the half-visible row
// below the window's whole rows scrolls the view on by two lines (by one in
// a window of a single row), a hit backwards on the top line back by two, so
// that the hit's line is wholly visible and away from the edge.
void KeepHitInView(TextView& view, int32_t line, bool backwards);

// Installs TextFinder as the search of every text view.
void InstallTextFinder();

class TextFinder final : public ViewSearch {
public:
    bool Find(TextView& view, const SearchOptions& options, bool markHit) override;
    bool FindNext(TextView& view, bool markHit) override;

    const LineHit& LastHit() const override { return lastHit; }
    bool Backwards() const override { return searcher && searcher->Backwards(); }
    // Column limits applied.
    bool NextHit(int32_t line, int column, LineHit& hit) override;
    void ShiftEnd(int32_t line, int delta) override {
        if (searcher) searcher->ShiftEnd(line, delta);
    }
    bool Ready() const { return searcher && searcher->Status() == SearcherReady; }

private:
    std::unique_ptr<LineSearcher> searcher;
    const LineStore* store = nullptr; // the lines the searcher walks
    LineHit lastHit;
    bool utf8 = false; // hits must not cut UTF-8 characters
    int leftLimit = -1;
    int rightLimit = -1;
    // A UTF-8 window's column block: the limits are each line's part of it.
    bool cellLimits = false;
    CellBlock cellBlock;
};

} // namespace tarquel
