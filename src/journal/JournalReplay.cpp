/*
 * Replays decoded journal records and computes the check sum that ties a text journal to its
 * lines. TextReplay edits the line store in place, so each record's line numbers refer to the
 * result of the records before it, and Finish belongs after the last one. HexReplay gathers byte
 * changes by offset, and Changes hands out what is left of them.
 */
#include "journal/JournalReplay.h"

#include "text/LineStore.h"

#include <algorithm>
#include <string>

namespace tarquel {

namespace {

constexpr uint64_t Prime = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + Prime + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

uint64_t HashBytes(uint64_t h, std::string_view bytes) {
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        for (size_t k = 0; k < 8; ++k)
            word |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
        h = Mix(h, word);
    }
    uint64_t tail = 0;
    for (size_t k = 0; i + k < bytes.size(); ++k)
        tail |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
    // The tail holds at most seven bytes, so the top byte is free for the length. It tells "a"
    // from "a" with a zero byte after it: the tails are equal, the lengths 1 and 2 are not.
    return Mix(h, tail ^ (static_cast<uint64_t>(bytes.size()) << 56));
}

} // namespace

uint64_t LinesChecksum(const LineStore& lines) {
    constexpr int32_t Samples = 65536;
    const int32_t count = lines.LineCount();
    // The division rounds down: 200000 lines give step 3 and 66667 samples, and below 131072 lines
    // the step is 1.
    const int32_t step = std::max<int32_t>(1, count / Samples);
    uint64_t h = Mix(0, static_cast<uint64_t>(count));
    for (int32_t n = 0; n < count; n += step) h = HashBytes(h, lines.GetLine(n));
    // The step may pass over the last line, so it is always added; a change at the very end still
    // shows.
    if (count > 0) h = HashBytes(h, lines.GetLine(count - 1));
    return h;
}

bool TextReplay::Visit(const JournalRecord& r) {
    const int32_t count = lines.LineCount();
    switch (r.type) {
    case JournalRecord::ReplaceLine: {
        if (r.line < 0 || r.line >= count) {
            if (strict) return false;
            // The line is gone, so the new middle bytes are kept as a line at the end.
            return lines.InsertLine(count, r.text);
        }
        std::string_view old = lines.GetLine(r.line);
        size_t prefix = r.prefix, suffix = r.suffix;
        if (prefix + suffix > old.size()) {
            if (strict) return false;
            // The prefix is served first: with 7 old bytes, a prefix of 5 and a suffix of 4 become
            // 5 and 2, so no old byte is used twice.
            prefix = std::min(prefix, old.size());
            suffix = std::min(suffix, old.size() - prefix);
        }
        std::string made;
        made.reserve(prefix + r.text.size() + suffix);
        made.append(old.substr(0, prefix)).append(r.text).append(old.substr(old.size() - suffix));
        // Inserting first keeps the old line if the insertion fails; afterwards it stands one
        // further down.
        if (!lines.InsertLine(r.line, made)) return false;
        return lines.DeleteLine(r.line + 1);
    }
    case JournalRecord::InsertLines: {
        int32_t at = r.line;
        if (at < 0 || at > count) {
            if (strict) return false;
            at = std::clamp(at, 0, count);
        }
        // Tested before the loop, and in 64 bits, so that an insertion too large for the store is
        // refused before any line goes in.
        if (static_cast<int64_t>(count) + static_cast<int64_t>(r.lines.size()) >
            LineStore::MaxLineCount)
            return false;
        for (std::string_view text : r.lines)
            if (!lines.InsertLine(at++, text)) return false;
        return true;
    }
    case JournalRecord::RemoveLines: {
        int64_t end = static_cast<int64_t>(r.line) + r.count;
        if (r.line < 0 || end > count) {
            if (strict) return false;
            return true; // nothing the journal carries is lost by keeping them
        }
        if (end == count) {
            lines.DisposeFrom(r.line);
            return true;
        }
        // The lines below move up after each deletion, so the same index serves every time.
        for (int32_t i = 0; i < r.count; ++i)
            if (!lines.DeleteLine(r.line)) return false;
        return true;
    }
    default:
        return false; // a hex record in a text journal
    }
}

void TextReplay::Finish() {
    if (lines.LineCount() == 0) (void)lines.InsertLine(0, {});
}

bool HexReplay::Visit(const JournalRecord& r) {
    switch (r.type) {
    case JournalRecord::SetByte:
        // The byte is back to what the file holds, so no change remains to be listed.
        if (r.newByte == r.fileByte)
            changes.erase(r.offset);
        else
            changes[r.offset] = ByteChange{r.offset, r.newByte, r.fileByte};
        return true;
    case JournalRecord::UnsetByte:
        changes.erase(r.offset);
        return true;
    case JournalRecord::ClearBytes:
        changes.clear();
        return true;
    default:
        return false;
    }
}

std::vector<ByteChange> HexReplay::Changes() const {
    std::vector<ByteChange> out;
    out.reserve(changes.size());
    // The map is ordered by offset, so the list comes out ascending.
    for (const auto& entry : changes) out.push_back(entry.second);
    return out;
}

} // namespace tarquel
