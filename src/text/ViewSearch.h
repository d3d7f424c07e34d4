// The search behind a text view's Find and FindNext. The search subsystem
// sits above the text views, so it installs the kind of search the views
// make at start; a view makes its own on the first Find and keeps it (with
// its searcher) for the following FindNext. Without an installed kind a view
// finds nothing.
//
// The view gives the search what it searches: its lines, its caret and the
// block a search of the marked text keeps to (TextView::MarkedBlock); the
// search gives a replace, which edits the lines between its searches, the
// hit it took last and the hits after it.
#pragma once

#include <cstdint>
#include <memory>

namespace tarquel {

class TextView;
struct SearchOptions;

// A hit in a view's lines: its first byte and its length, in bytes.
struct LineHit {
    int32_t line = 0;
    int column = 0;
    int length = 0;
};

class ViewSearch {
public:
    virtual ~ViewSearch() = default;
    // markHit: a hit is selected (the normal case); else only the caret
    // moves (behind the hit forwards, to its start backwards), as a replace
    // without questions wants it.
    virtual bool Find(TextView& view, const SearchOptions& options, bool markHit) = 0;
    virtual bool FindNext(TextView& view, bool markHit) = 0;

    // The hit the last successful Find or FindNext took.
    virtual const LineHit& LastHit() const = 0;
    // The search goes towards the document's start.
    virtual bool Backwards() const = 0;
    // The next hit from (line, column) as FindNext would take it, without
    // touching the view: forwards from the column on, backwards before it.
    // False when there is none or no search is ready.
    virtual bool NextHit(int32_t line, int column, LineHit& hit) = 0;
    // A replacement on line changed the bytes before the range's end by
    // delta: the end moves with the text it stood at.
    virtual void ShiftEnd(int32_t line, int delta) = 0;
};

using ViewSearchMaker = std::unique_ptr<ViewSearch> (*)();
void InstallViewSearch(ViewSearchMaker maker);
std::unique_ptr<ViewSearch> MakeViewSearch();

} // namespace tarquel
