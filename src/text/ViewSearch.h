// The search behind a text view's Find and FindNext. The search subsystem
// sits above the text views, so it installs the kind of search the views
// make at start; a view makes its own on the first Find and keeps it (with
// its searcher) for the following FindNext. Without an installed kind a view
// finds nothing.
#pragma once

#include <memory>

namespace tarquel {

class TextView;
struct SearchOptions;

class ViewSearch {
public:
    virtual ~ViewSearch() = default;
    // markHit: a hit is selected (the normal case); else only the caret
    // moves (behind the hit forwards, to its start backwards), as a replace
    // without questions wants it.
    virtual bool Find(TextView& view, const SearchOptions& options, bool markHit) = 0;
    virtual bool FindNext(TextView& view, bool markHit) = 0;
};

using ViewSearchMaker = std::unique_ptr<ViewSearch> (*)();
void InstallViewSearch(ViewSearchMaker maker);
std::unique_ptr<ViewSearch> MakeViewSearch();

} // namespace tarquel
