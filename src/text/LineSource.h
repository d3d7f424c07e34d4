// A sequence of lines to be written: the whole document, a block, a result
// list. The save path pulls lines one by one and writes the line end between
// them, never after the last.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarquel {

class LineStore;

class LineSource {
public:
    virtual ~LineSource() = default;
    // Gives the next line (a null or empty view for an empty line); false
    // when there are no more lines. The view stays valid until the next call.
    virtual bool NextLine(std::string_view& line) = 0;
    // Starts again at the first line; false for a source that cannot.
    virtual bool Rewind() { return false; }
};

// Every line of a LineStore, first to last; a store with the byte-order
// mark gives it in front of line 0, so the file starts with it again.
class StoreLineSource final : public LineSource {
public:
    explicit StoreLineSource(const LineStore& store) : store(store) {}
    bool NextLine(std::string_view& line) override;
    bool Rewind() override {
        next = 0;
        return true;
    }

private:
    const LineStore& store;
    int32_t next = 0;
    std::string first; // the mark and line 0
};

} // namespace tarquel
