// The bytes of a recovery journal. A journal is the file "TQJ1" followed by
// records, each framed as
//
//   u32 payload length | u8 type | payload | u32 CRC-32 of type and payload
//
// (integers little-endian). The first record is the header: what the
// journal applies to. Text records change lines of the document as it was
// when the journal began; hex records change the hex window's change list.
// A reader takes every complete record whose frame and check sum are sound
// and stops at the first that is not: a journal cut short by a crash or
// damaged on disk gives back every change before the damage.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

enum class JournalKind : uint8_t { Text = 1, Hex = 2 };

struct JournalHeader {
    JournalKind kind = JournalKind::Text;
    // The document's file; empty for an untitled document (a text journal
    // then holds its whole text as records applied to one empty line).
    std::string path;
    // The file as it was when the journal began: identity, size (bytes),
    // modification time (ns) and, for text, LinesChecksum of the lines the
    // records apply to and their number.
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modifiedNs = 0;
    uint64_t checksum = 0;
    int32_t lineCount = 1;
    int32_t lineEndKind = 0; // 0 CR LF, 1 LF, 2 CR
    bool utf8 = false;       // shown as UTF-8
};

// One decoded change.
struct JournalRecord {
    enum Type : uint8_t {
        Header = 'H',
        ReplaceLine = 'R', // line: prefix bytes kept, suffix bytes kept, text between
        InsertLines = 'I', // lines inserted at line
        RemoveLines = 'D', // count lines removed at line
        SetByte = 'B',     // hex: offset gets newByte (the file held fileByte)
        UnsetByte = 'U',   // hex: the change at offset is undone
        ClearBytes = 'C',  // hex: every change undone
    };
    Type type = Header;
    int32_t line = 0;
    int32_t count = 0;
    uint16_t prefix = 0;
    uint16_t suffix = 0;
    std::string_view text;               // ReplaceLine: the new middle bytes
    std::vector<std::string_view> lines; // InsertLines
    int64_t offset = 0;
    uint8_t newByte = 0;
    uint8_t fileByte = 0;
};

// The bytes a journal file starts with.
inline constexpr std::string_view JournalMagic{"TQJ1", 4};

// Appends framed records to a byte string.
class JournalEncoder {
public:
    explicit JournalEncoder(std::string& out) : out(out) {}
    void Header(const JournalHeader& header);
    // Line `line` changes from oldText to newText: kept as the common start
    // and end and the bytes between, so a typed character costs a few bytes.
    void ReplaceLine(int32_t line, std::string_view oldText, std::string_view newText);
    void InsertLines(int32_t line, const std::vector<std::string_view>& lines);
    void RemoveLines(int32_t line, int32_t count);
    void SetByte(int64_t offset, uint8_t newByte, uint8_t fileByte);
    void UnsetByte(int64_t offset);
    void ClearBytes();

private:
    size_t Begin(JournalRecord::Type type);
    void End(size_t start);
    std::string& out;
};

class JournalVisitor {
public:
    virtual ~JournalVisitor() = default;
    // False stops the reading (the record cannot be applied).
    virtual bool Visit(const JournalRecord& record) = 0;
};

struct JournalReadResult {
    bool haveHeader = false;
    JournalHeader header;
    int64_t records = 0;  // records taken after the header
    bool complete = true; // false: damage or an unfit record ended the reading
};

// Reads bytes (a whole journal file): the header, then every sound record
// in order to visitor until the end or the first damaged or refused one.
JournalReadResult ReadJournal(std::string_view bytes, JournalVisitor& visitor);

uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

} // namespace tarquel
