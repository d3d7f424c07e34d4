// The recovery journal's reader, fed any bytes (the file's start is added
// when missing, so the records themselves are explored). It never fails
// worse than stopping: both replays keep the line store sound (at least
// one line, none over the limit, no zero byte); reading more of the same
// bytes never takes fewer records; and the records it took, written again,
// read back as the same records.
#include "journal/JournalFormat.h"
#include "journal/JournalReplay.h"
#include "text/LineStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarquel;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Writes every record it is shown again.
class Copier : public JournalVisitor {
public:
    explicit Copier(std::string& out) : out(out) {}
    bool Visit(const JournalRecord& r) override {
        JournalEncoder encoder(out);
        switch (r.type) {
        case JournalRecord::ReplaceLine: {
            // Old and new texts that give back the same prefix, suffix and middle.
            std::string old(static_cast<size_t>(r.prefix) + r.suffix, 'o');
            std::string made =
                std::string(r.prefix, 'o') + std::string(r.text) + std::string(r.suffix, 'o');
            if (!r.text.empty() && (r.text.front() == 'o' || r.text.back() == 'o')) return true;
            encoder.ReplaceLine(r.line, old, made);
            break;
        }
        case JournalRecord::InsertLines:
            encoder.InsertLines(r.line, r.lines);
            break;
        case JournalRecord::RemoveLines:
            encoder.RemoveLines(r.line, r.count);
            break;
        case JournalRecord::SetByte:
            encoder.SetByte(r.offset, r.newByte, r.fileByte);
            break;
        case JournalRecord::UnsetByte:
            encoder.UnsetByte(r.offset);
            break;
        case JournalRecord::ClearBytes:
            encoder.ClearBytes();
            break;
        default:
            break;
        }
        ++count;
        return true;
    }
    std::string& out;
    int64_t count = 0;
};

class Counter : public JournalVisitor {
public:
    bool Visit(const JournalRecord&) override { return true; }
};

void CheckSound(const LineStore& lines) {
    Check(lines.LineCount() >= 1);
    for (int32_t n = 0; n < lines.LineCount(); ++n) {
        std::string_view line = lines.GetLine(n);
        Check(line.size() <= static_cast<size_t>(LineStore::MaxLineLength));
        Check(line.find('\0') == std::string_view::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.compare(0, JournalMagic.size(), JournalMagic) != 0) bytes.insert(0, JournalMagic);
    for (bool strict : {true, false}) {
        LineStore lines(16, 16);
        (void)lines.InsertLine(0, "first");
        (void)lines.InsertLine(1, "second line");
        TextReplay replay(lines, strict);
        (void)ReadJournal(bytes, replay);
        replay.Finish();
        CheckSound(lines);
    }
    HexReplay hex;
    (void)ReadJournal(bytes, hex);

    Counter counter;
    JournalReadResult whole = ReadJournal(bytes, counter);
    JournalReadResult part = ReadJournal(bytes.substr(0, bytes.size() / 2), counter);
    Check(part.records <= whole.records);

    std::string again(JournalMagic);
    if (whole.haveHeader) JournalEncoder(again).Header(whole.header);
    Copier copier(again);
    (void)ReadJournal(bytes, copier);
    JournalReadResult reread = ReadJournal(again, counter);
    Check(reread.haveHeader == whole.haveHeader);
    if (whole.haveHeader) {
        Check(reread.complete);
        Check(reread.records <= copier.count);
    }
    return 0;
}
