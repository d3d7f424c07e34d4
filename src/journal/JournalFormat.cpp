/*
 * Turns the changes of a recovery journal into framed bytes and back. On the way out, the
 * JournalEncoder methods append to one caller-owned string: Begin leaves room for the length, the
 * fields follow, and End fills in the length and adds the check sum. On the way in, ReadJournal
 * proves a frame sound before a Cursor decodes its payload, takes the first record as the header
 * and hands later ones to the visitor. Payloads carry no field names, so the encoder and the
 * decoding functions must keep the same field order and widths.
 */
#include "journal/JournalFormat.h"

#include <array>
#include <cstring>

namespace tarquel {

namespace {

constexpr size_t FrameHead = 5; // length, type
constexpr size_t FrameTail = 4; // CRC
// No record is larger: a line is at most 32767 bytes, and an insertion is
// split into records well below this.
constexpr uint32_t MaxPayload = 64u << 20;

// Each entry is what one byte becomes after eight shifts through the reflected CRC-32 polynomial,
// low bit first, so Crc32 can take a whole byte per step.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// Shifts make the byte order the same on every machine. A negative value is sign-extended to 64
// bits and only its low sizeof(T) bytes are kept: an int32_t of -1 becomes four FF bytes, which
// Get casts back to -1.
template <class T> void Put(std::string& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>(static_cast<uint64_t>(value) >> (8 * i) & 0xFF));
}

void PutText(std::string& out, std::string_view text) {
    Put<uint32_t>(out, static_cast<uint32_t>(text.size()));
    out.append(text);
}

// Reads the payload of one record; every read checks the room left.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : rest(bytes) {}
    template <class T> bool Get(T& value) {
        if (rest.size() < sizeof(T)) return false;
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<uint64_t>(static_cast<unsigned char>(rest[i])) << (8 * i);
        value = static_cast<T>(v);
        rest.remove_prefix(sizeof(T));
        return true;
    }
    // Comparing n with the room left, rather than adding it to a position, means that a huge
    // length cannot wrap round. The view handed out points into the journal's bytes; nothing is
    // copied.
    bool Bytes(size_t n, std::string_view& out) {
        if (rest.size() < n) return false;
        out = rest.substr(0, n);
        rest.remove_prefix(n);
        return true;
    }
    bool Text(std::string_view& out) {
        uint32_t n = 0;
        return Get(n) && Bytes(n, out);
    }
    bool AtEnd() const { return rest.empty(); }

private:
    std::string_view rest;
};

// The numbers go straight into h, so after a failure h may be partly filled; ReadJournal then
// leaves haveHeader false.
bool DecodeHeader(Cursor& in, JournalHeader& h) {
    uint8_t kind = 0, utf8 = 0;
    std::string_view path;
    if (!in.Get(kind) || !in.Text(path) || !in.Get(h.device) || !in.Get(h.inode) ||
        !in.Get(h.size) || !in.Get(h.modifiedNs) || !in.Get(h.checksum) || !in.Get(h.lineCount) ||
        !in.Get(h.lineEndKind) || !in.Get(utf8))
        return false;
    if (kind != static_cast<uint8_t>(JournalKind::Text) &&
        kind != static_cast<uint8_t>(JournalKind::Hex))
        return false;
    h.kind = static_cast<JournalKind>(kind);
    h.path.assign(path);
    h.utf8 = utf8 != 0;
    return true;
}

// Sets only the fields that belong to the type. ReadJournal reuses one record, so the other fields
// may still hold values from earlier records and a visitor must go by r.type.
bool DecodeRecord(uint8_t type, Cursor& in, JournalRecord& r) {
    r.type = static_cast<JournalRecord::Type>(type);
    switch (type) {
    case JournalRecord::ReplaceLine:
        return in.Get(r.line) && in.Get(r.prefix) && in.Get(r.suffix) && in.Text(r.text);
    case JournalRecord::InsertLines: {
        uint32_t n = 0;
        if (!in.Get(r.line) || !in.Get(n)) return false;
        r.lines.clear();
        // n is not trusted for reserving memory: every line needs at least its two length bytes,
        // so a false count soon runs out of payload. MaxPayload also keeps a count that passes
        // below 2^25, which fits int32_t.
        for (uint32_t i = 0; i < n; ++i) {
            uint16_t length = 0;
            std::string_view text;
            if (!in.Get(length) || !in.Bytes(length, text)) return false;
            r.lines.push_back(text);
        }
        r.count = static_cast<int32_t>(n);
        return true;
    }
    case JournalRecord::RemoveLines:
        // A negative count is refused here, so replay need not expect one; whether the line exists
        // is for the visitor to decide.
        return in.Get(r.line) && in.Get(r.count) && r.count >= 0;
    case JournalRecord::SetByte:
        return in.Get(r.offset) && in.Get(r.newByte) && in.Get(r.fileByte) && r.offset >= 0;
    case JournalRecord::UnsetByte:
        return in.Get(r.offset) && r.offset >= 0;
    case JournalRecord::ClearBytes:
        return true;
    default:
        return false;
    }
}

} // namespace

// The complement on entry undoes the one on return, so a sum can be continued: Crc32(b, Crc32(a))
// equals the sum of a followed by b.
uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    crc = ~crc;
    for (char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Returns an offset, not a pointer, because the string may move in memory as fields are appended.
size_t JournalEncoder::Begin(JournalRecord::Type type) {
    size_t start = out.size();
    Put<uint32_t>(out, 0);
    out.push_back(static_cast<char>(type));
    return start;
}

// Needs the start that Begin returned, with nothing but this record's payload appended since. For
// ClearBytes at start 0 the size is 5, so the payload is 0, the sum covers the type byte alone and
// the frame ends at 9 bytes.
void JournalEncoder::End(size_t start) {
    const size_t payload = out.size() - start - FrameHead;
    for (size_t i = 0; i < 4; ++i) out[start + i] = static_cast<char>(payload >> (8 * i) & 0xFF);
    Put<uint32_t>(out, Crc32(std::string_view(out).substr(start + 4, payload + 1)));
}

void JournalEncoder::Header(const JournalHeader& h) {
    size_t at = Begin(JournalRecord::Header);
    Put<uint8_t>(out, static_cast<uint8_t>(h.kind));
    PutText(out, h.path);
    Put(out, h.device);
    Put(out, h.inode);
    Put(out, h.size);
    Put(out, h.modifiedNs);
    Put(out, h.checksum);
    Put(out, h.lineCount);
    Put(out, h.lineEndKind);
    Put<uint8_t>(out, h.utf8 ? 1 : 0);
    End(at);
}

void JournalEncoder::ReplaceLine(int32_t line, std::string_view oldText, std::string_view newText) {
    size_t most = std::min(oldText.size(), newText.size());
    size_t prefix = 0;
    while (prefix < most && oldText[prefix] == newText[prefix]) ++prefix;
    size_t suffix = 0;
    // The suffix may use only what the prefix left of the shorter text. From "aa" to "aaa" the
    // prefix is 2, the suffix 0 and the middle "a"; without the limit the suffix would also be 2
    // and the middle's length, 3 - 2 - 2, would wrap.
    while (suffix < most - prefix &&
           oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    size_t at = Begin(JournalRecord::ReplaceLine);
    Put(out, line);
    Put<uint16_t>(out, static_cast<uint16_t>(prefix));
    Put<uint16_t>(out, static_cast<uint16_t>(suffix));
    PutText(out, newText.substr(prefix, newText.size() - prefix - suffix));
    End(at);
}

// Line lengths are stored in 16 bits, and ReadJournal refuses a payload above MaxPayload, so
// callers must keep within both.
void JournalEncoder::InsertLines(int32_t line, const std::vector<std::string_view>& lines) {
    size_t at = Begin(JournalRecord::InsertLines);
    Put(out, line);
    Put<uint32_t>(out, static_cast<uint32_t>(lines.size()));
    for (std::string_view text : lines) {
        Put<uint16_t>(out, static_cast<uint16_t>(text.size()));
        out.append(text);
    }
    End(at);
}

void JournalEncoder::RemoveLines(int32_t line, int32_t count) {
    size_t at = Begin(JournalRecord::RemoveLines);
    Put(out, line);
    Put(out, count);
    End(at);
}

void JournalEncoder::SetByte(int64_t offset, uint8_t newByte, uint8_t fileByte) {
    size_t at = Begin(JournalRecord::SetByte);
    Put(out, offset);
    Put(out, newByte);
    Put(out, fileByte);
    End(at);
}

void JournalEncoder::UnsetByte(int64_t offset) {
    size_t at = Begin(JournalRecord::UnsetByte);
    Put(out, offset);
    End(at);
}

void JournalEncoder::ClearBytes() {
    End(Begin(JournalRecord::ClearBytes));
}

// The text views in a visited record point into bytes, so they last only as long as the caller
// keeps them. A journal of the magic alone comes back complete but without a header, so callers
// must look at haveHeader too.
JournalReadResult ReadJournal(std::string_view bytes, JournalVisitor& visitor) {
    JournalReadResult result;
    if (bytes.substr(0, JournalMagic.size()) != JournalMagic) {
        result.complete = false;
        return result;
    }
    bytes.remove_prefix(JournalMagic.size());
    JournalRecord record;
    while (!bytes.empty()) {
        Cursor frame(bytes);
        uint32_t length = 0;
        uint8_t type = 0;
        std::string_view payload;
        uint32_t crc = 0;
        // The order matters: the limit on length comes before length + 1 is formed, and the sum is
        // taken only once the whole frame is known to be there. It skips the 4 length bytes and
        // covers type and payload.
        if (!frame.Get(length) || length > MaxPayload || !frame.Get(type) ||
            !frame.Bytes(length, payload) || !frame.Get(crc) ||
            Crc32(bytes.substr(4, length + 1)) != crc) {
            result.complete = false;
            return result;
        }
        bytes.remove_prefix(FrameHead + length + FrameTail);
        Cursor in(payload);
        if (!result.haveHeader) {
            // A journal without a sound header applies to nothing known.
            if (type != JournalRecord::Header || !DecodeHeader(in, result.header)) {
                result.complete = false;
                return result;
            }
            result.haveHeader = true;
            continue;
        }
        // Bytes left over after decoding count as damage even though the check sum fits. A refused
        // record is not counted in records.
        if (!DecodeRecord(type, in, record) || !in.AtEnd() || !visitor.Visit(record)) {
            result.complete = false;
            return result;
        }
        ++result.records;
    }
    return result;
}

} // namespace tarquel
