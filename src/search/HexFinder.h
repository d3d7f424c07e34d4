// Find and FindNext of the hex window: the bytes searched for (a hex
// string, or the text in the window's character set), where a search
// starts (the caret, the block, the file's start or end), the limit of
// "markierter Text", and how a hit is shown: marked, or, while a replace
// runs without questions, only remembered. The file is read on disk through
// a FileSearcher, in chunks, at the speed of the page cache.
#pragma once

#include "search/FileSearcher.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarquel {

class HexSearchTarget;
struct SearchOptions;

// The bytes searched for: ParseHexString of a hex string (empty when it is
// invalid), else the search text in the window's set (the DOS set with
// dosCharset), or its UTF-8 bytes when the ANSI set cannot hold it.
std::string HexSearchBytes(const SearchOptions& options);
// The same for the replacement text.
std::string HexReplacementBytes(const SearchOptions& options);

class HexFinder {
public:
    struct Hit {
        int64_t first = 0; // the hit's first byte
        int64_t length = 0;
    };

    // A new search of options over the target's file; true at a hit. A hex
    // string is matched exactly (case, character set, whole words and
    // expressions do not apply); an expression searches forwards only.
    bool Find(HexSearchTarget& target, const SearchOptions& options);
    // The next hit of the last Find: in edit mode from the caret (from
    // behind the last hit while hits are not marked), in view mode on from
    // the last hit.
    bool FindNext(HexSearchTarget& target);

    bool Ready() const { return searcher && searcher->Status() == SearcherReady; }
    bool Backwards() const { return searcher && searcher->Backwards(); }
    const Hit& LastHit() const { return lastHit; }
    // Off while a replace runs without questions: hits are not shown, and
    // the next search goes on from ContinueAt in edit mode.
    void SetMarkHits(bool on) { markHits = on; }
    void ContinueAt(int64_t offset) { afterHit = offset; }

private:
    std::unique_ptr<FileSearcher> searcher;
    int64_t startOffset = -1; // where the first FindNext of a Find starts
    bool startSet = false;
    int64_t afterHit = 0;
    bool markHits = true;
    Hit lastHit;
};

} // namespace tarquel
