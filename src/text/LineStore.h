// The lines of a text document. Line n is item n of the underlying string
// collection: a byte string of at most MaxLineLength bytes without its line
// end, and never containing a zero byte. An empty line is stored as no string
// (a null item), so GetLine gives a view whose data() is nullptr for it.
// Line numbers are 32-bit from 0; columns are byte indexes from 0.
//
// A store made from a file keeps that file open for reading while it lives
// and remembers its identity (device, inode, size, modification time) so the
// frame can ask FileChangedOnDisk() before saving over it.
#pragma once

#include "text/HugeStringCollection.h"
#include "text/LoadStatus.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarquel {

class LineStore : public HugeStringCollection {
public:
    static constexpr int32_t MaxLineLength = 32000;
    static constexpr int32_t MaxLineCount = 536870811;

    // A new document: no file, exactly one empty line.
    LineStore();
    // Loads path. The outcome is in CurrentLoadStatus(); unless it is
    // LoadStatus::Ok the store holds no lines and should be destroyed.
    // Line ends are recognised as options.crlfOnly says; options.detectUtf8
    // decides whether LoadedAsUtf8() may become true.
    explicit LineStore(const std::string& path, const TextFileOptions& options = {});
    // An empty store without lines or file (result lists build on it).
    LineStore(int32_t capacity, int32_t growBy);
    ~LineStore() override; // closes the file

    int32_t LineCount() const { return itemCount(); }
    // The bytes of line n; a null view (data() == nullptr) for an empty line
    // and for n outside 0..LineCount()-1. Valid until the line is changed.
    std::string_view GetLine(int32_t n) const {
        return n >= 0 && n < itemCount() ? StringOf(At(n)) : std::string_view();
    }
    // 0 for an empty or missing line.
    int LineLength(int32_t n) const { return static_cast<int>(GetLine(n).size()); }

    // Inserts a copy of text as line n (0..LineCount()); following lines move
    // down. False when n is out of range, text is longer than MaxLineLength
    // or holds a zero byte, or memory runs out; nothing changes then.
    [[nodiscard]] bool InsertLine(int32_t n, std::string_view text);
    [[nodiscard]] bool AppendLine(std::string_view text);
    // Frees line n and removes it.
    [[nodiscard]] bool DeleteLine(int32_t n);
    // Replaces slot n with item (which passes into the store's ownership)
    // without freeing the old one; for sorting, which permutes items.
    [[nodiscard]] bool PutLine(int32_t n, Item item) { return PutAt(n, item); }

    // Inserts text at column (0..length) of line n and returns the new
    // length, or -1 (line unchanged) when the line does not exist, the column
    // is beyond its end, text holds a zero byte, the result would exceed
    // MaxLineLength or memory runs out. Empty text returns the length.
    [[nodiscard]] int InsertText(int32_t n, int column, std::string_view text);
    [[nodiscard]] int InsertChar(int32_t n, int column, char ch) {
        return InsertText(n, column, std::string_view(&ch, 1));
    }
    // Overwrites the byte at column (< length) in place; the length, or -1.
    [[nodiscard]] int ReplaceChar(int32_t n, int column, char ch);
    // Removes number bytes from column; the new length, or -1 when the line
    // does not exist or column + number exceeds its length. A line that
    // becomes empty is stored as no string.
    [[nodiscard]] int DeleteText(int32_t n, int column, int number);

    // The longest line met while loading (the view's horizontal range).
    int longestLine() const { return longest; }
    // Whether the loaded file was found to be UTF-8 (TextFileOptions::detectUtf8).
    bool LoadedAsUtf8() const { return utf8; }
    // Whether the file starts with the UTF-8 byte-order mark. The mark is no
    // character of the text: a file loaded as UTF-8 has it taken out of line
    // 0, so no edit can move or remove it, and a save of the whole document
    // writes it first again (StoreLineSource). Only a conversion that drops
    // it on purpose clears it.
    bool HasByteOrderMark() const { return byteOrderMark; }
    void SetByteOrderMark(bool on) { byteOrderMark = on; }
    // Full path of the file; empty for a new document.
    const std::string& fileName() const { return name; }
    // Size in bytes when the store was made; -1 without a file or when it
    // could not be opened or does not fit in memory.
    int64_t fileSize() const { return size; }
    // The descriptor of the held file; -1 when none is open.
    int fileHandle() const { return handle; }

    // The line ends "Speichern" writes: 0 CR LF, 1 LF, 2 CR. A loaded file
    // keeps what it was found with (all LF, all CR, else CR LF); a new
    // document has 0; a save of the whole document sets what it wrote.
    int lineEndKind() const { return endKind; }
    void SetLineEndKind(int kind); // any value but 1 and 2 counts as 0
    // Whether the file this store holds open is the one with that device and
    // inode (a file open in this document's window).
    bool SameFileAs(uint64_t device, uint64_t inode) const;

    bool SetFileName(const std::string& path);
    // Closes the held file (for the span of a save or rename).
    void CloseFile();
    // Opens fileName() for reading again and remembers its identity; false
    // (handle -1) without a name or when it cannot be opened.
    bool ReopenFile();
    // True when fileName() now names a file other than the one loaded or
    // reopened last (identity, size or modification time differ). False
    // without a name, without a remembered identity, or when no file exists
    // there any more (nothing would be overwritten).
    bool FileChangedOnDisk() const;
    // The identity remembered at the last load or reopen; false when none.
    bool RememberedIdentity(uint64_t& dev, uint64_t& ino, int64_t& bytes, int64_t& mtimeNs) const {
        if (!haveIdentity) return false;
        dev = device;
        ino = inode;
        bytes = identitySize;
        mtimeNs = modifiedNs;
        return true;
    }

private:
    void RememberIdentity();

    std::string name;
    int64_t size = -1;
    int handle = -1;
    int longest = 0;
    int endKind = 0;
    bool utf8 = false;
    bool byteOrderMark = false;
    bool haveIdentity = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t identitySize = 0;
    int64_t modifiedNs = 0;
};

} // namespace tarquel
