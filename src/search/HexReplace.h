// The replace loop of the hex window: every hit of the search from where it
// starts is overwritten by the replacement, which must have the search's
// length (the file never changes its size), with a question per hit or all
// at once. Runs only in edit mode; the replaced bytes are changes over the
// file until it is saved, so the search still finds the replaced places.
#pragma once

#include "search/ReplaceResult.h"

namespace tarquel {

class HexFinder;
class HexSearchTarget;
class ReplaceQuery;
struct SearchOptions;

// query is asked per hit while confirm holds ("A&lle ersetzen" ends the
// questions); expressions are not used. Returns a ReplaceResult.
int ReplaceInHexWindow(HexSearchTarget& target, HexFinder& finder, const SearchOptions& options,
                       bool confirm, ReplaceQuery* query);

} // namespace tarquel
