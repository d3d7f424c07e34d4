// Applies the records of a journal: text records to a line store, hex
// records to a list of byte changes.
#pragma once

#include "hex/ChangeList.h"
#include "journal/JournalFormat.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tarquel {

class LineStore;

// A check sum of lines: their number and every line's bytes and length for
// up to 65,536 lines spread evenly over the document (all of them in a
// smaller one), so that taking it at the first edit of a large document
// costs milliseconds. With the file's identity, size and modification time
// it tells whether a journal still fits the file it was written for.
uint64_t LinesChecksum(const LineStore& lines);

class TextReplay : public JournalVisitor {
public:
    // strict: a record that does not fit the lines stops the replay (the
    // lines are the journal's own base). Otherwise (a file that changed
    // since) every record is fitted to what is there, so that all the text
    // the records carry ends up in the lines.
    TextReplay(LineStore& lines, bool strict) : lines(lines), strict(strict) {}
    bool Visit(const JournalRecord& record) override;
    // A document has at least one line.
    void Finish();

private:
    LineStore& lines;
    bool strict;
};

class HexReplay : public JournalVisitor {
public:
    bool Visit(const JournalRecord& record) override;
    std::vector<ByteChange> Changes() const;

private:
    std::map<int64_t, ByteChange> changes;
};

} // namespace tarquel
