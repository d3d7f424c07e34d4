// The hex window as its search and replace see it: the file on disk that is
// searched, where the caret and the block stand, how a hit is shown and how
// replaced bytes are recorded. The hex editor implements it (it sits above
// the search subsystem); the search's tests use a small fake.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarquel {

class HexSearchTarget {
public:
    virtual ~HexSearchTarget() = default;

    // The file the search reads: changes not yet saved are not searched.
    virtual const std::string& SearchedFile() const = 0;
    virtual int64_t FileSize() const = 0;
    // Edit mode: the caret's offset; view mode: the top line's first offset.
    virtual int64_t CaretOffset() const = 0;
    // The caret's display line and column (edit mode), for the question per hit.
    virtual int64_t CaretLine() const = 0;
    virtual int CaretColumn() const = 0;
    virtual bool EditMode() const = 0;
    // The marked bytes [BlockFirst, BlockEnd); none when they are equal.
    virtual bool HasBlock() const = 0;
    virtual int64_t BlockFirst() const = 0;
    virtual int64_t BlockEnd() const = 0;

    // Marks the hit [first, first + length) and brings it into view, away
    // from the window's edges. In edit mode the caret ends behind the hit
    // forwards and on its first byte backwards.
    virtual void ShowHit(int64_t first, int64_t length, bool backwards) = 0;
    // The caret to offset (edit mode) with no block.
    virtual void GotoPosition(int64_t offset, int64_t length) = 0;
    virtual void ClearBlock() = 0;
    // Tells the frame the caret's offset and byte, before a hit is asked about.
    virtual void ReportCaret() = 0;
    // Overwrites the bytes from offset on (changes over the file's bytes,
    // redrawn); false when a change was refused for want of memory (the
    // bytes before it stay changed).
    virtual bool PutBytes(int64_t offset, std::string_view bytes) = 0;
    // A replace changed bytes: the frame learns the modified state and the
    // window is drawn again.
    virtual void BytesReplaced() = 0;
};

} // namespace tarquel
