#include "text/LineStore.h"

#include "base/Utf8.h"
#include "fs/FileSystem.h"
#include "text/LineItem.h"
#include "text/LoadStatus.h"
#include "text/MemoryReserve.h"
#include "text/TextFileReader.h"

#include <cstdlib>
#include <cstring>

namespace tarquel {

namespace {

// Index slots reserved, and added on each growth, for a file of this size
// (-1 without a file): one line per 40 bytes plus 100.
int32_t SizeEstimate(int64_t fileSize) {
    // A 4,000,000-byte file gives 100,100 slots, no file gives 100. The cap comes before the
    // narrowing cast, which a huge file would otherwise overflow.
    int64_t estimate = fileSize / 40 + 100; // -1 / 40 truncates to 0
    if (estimate > LineStore::MaxLineCount) estimate = LineStore::MaxLineCount;
    return static_cast<int32_t>(estimate);
}

// An empty view may have no data at all, which memchr must not be given.
bool HasZero(std::string_view text) {
    return !text.empty() && std::memchr(text.data(), 0, text.size()) != nullptr;
}

} // namespace

LineStore::LineStore() : HugeStringCollection(SizeEstimate(-1), SizeEstimate(-1)) {
    Append(nullptr);
}

LineStore::LineStore(int32_t capacity, int32_t growBy) : HugeStringCollection(capacity, growBy) {}

LineStore::LineStore(const std::string& path, const TextFileOptions& options)
    : HugeStringCollection(0, 0) {
    ClearLoadStatus();
    FileSystem& fs = Files();
    FileStat st;
    int fd = OpenTextFile(path, st);
    if (fd < 0) {
        SetLoadStatus(LoadStatus::FileAccessFailed);
        SetGrowBy(SizeEstimate(-1));
        SetCapacity(SizeEstimate(-1));
        return;
    }
    size = st.size;
    const int64_t available = AvailableMemory();
    if (!FitsInMemory(size, available)) {
        // Refused before any byte is read.
        fs.Close(fd);
        SetLoadStatus(LoadStatus::OutOfMemory);
        size = -1;
        SetCapacity(1);
        return;
    }
    int32_t estimate = SizeEstimate(size);
    SetGrowBy(estimate);
    ReadControl control;
    control.progress = &LoadProgress();
    Utf8Validator validator;
    if (options.detectUtf8) control.validator = &validator;
    // What is left for the line index once the bytes and the reserve are
    // counted; the reserve test above already charged a fifth of the size.
    control.indexBudget = available - size - ReserveBytes;
    LoadStatus status = LoadStatus::OutOfMemory;
    if (SetCapacity(estimate)) {
        // Until the first change the lines take 4 bytes each in the index.
        PackLoadedLines();
        status = TextFileReader::Read(fd, size, options.crlfOnly, *this, longest, &control);
    }
    utf8 = control.validator && validator.Detects();
    if (status != LoadStatus::Ok) {
        fs.Close(fd);
        SetLoadStatus(status);
        return;
    }
    if (utf8 && GetLine(0).starts_with(Utf8ByteOrderMark) && DeleteText(0, 0, 3) >= 0)
        byteOrderMark = true;
    handle = fd;
    name = path;
    endKind = control.lineEndKind;
    haveIdentity = true;
    device = st.device;
    inode = st.inode;
    identitySize = st.size;
    modifiedNs = st.modifiedNs;
}

LineStore::~LineStore() {
    CloseFile();
}

bool LineStore::InsertLine(int32_t n, std::string_view text) {
    if (n < 0 || n > LineCount()) return InsertAt(n, nullptr); // records the index error
    if (text.size() > static_cast<size_t>(MaxLineLength) || HasZero(text)) return false;
    return InsertString(n, text);
}

bool LineStore::AppendLine(std::string_view text) {
    return InsertLine(LineCount(), text);
}

bool LineStore::DeleteLine(int32_t n) {
    return DisposeAt(n);
}

int LineStore::InsertText(int32_t n, int column, std::string_view text) {
    if (!CheckIndex(n)) return -1;
    Item old = At(n);
    std::string_view line = StringOf(old);
    if (column < 0 || static_cast<size_t>(column) > line.size()) return -1;
    if (text.empty()) return static_cast<int>(line.size());
    if (line.size() + text.size() > static_cast<size_t>(MaxLineLength) || HasZero(text)) return -1;
    Item made;
    auto at = static_cast<size_t>(column);
    if (!MakeString(line.substr(0, at), text, line.substr(at), made)) return -1;
    (void)PutAt(n, made); // n is checked above
    FreeString(old);
    return static_cast<int>(line.size() + text.size());
}

int LineStore::ReplaceChar(int32_t n, int column, char ch) {
    if (!CheckIndex(n)) return -1;
    Item item = At(n);
    size_t length = LineItem::Length(item);
    if (!item || column < 0 || static_cast<size_t>(column) >= length || ch == '\0') return -1;
    NoteBeforeChange();
    LineItem::Address(item)[column] = ch;
    NoteRewritten(n);
    return static_cast<int>(length);
}

int LineStore::DeleteText(int32_t n, int column, int number) {
    if (!CheckIndex(n)) return -1;
    Item old = At(n);
    std::string_view line = StringOf(old);
    if (column < 0 || number < 0 ||
        static_cast<size_t>(column) + static_cast<size_t>(number) > line.size())
        return -1;
    if (number == 0) return static_cast<int>(line.size());
    Item made;
    auto at = static_cast<size_t>(column);
    auto end = at + static_cast<size_t>(number);
    if (!MakeString(line.substr(0, at), {}, line.substr(end), made)) return -1;
    (void)PutAt(n, made); // n is checked above
    FreeString(old);
    return static_cast<int>(line.size()) - number;
}

void LineStore::SetLineEndKind(int kind) {
    endKind = kind == 1 || kind == 2 ? kind : 0;
}

bool LineStore::SameFileAs(uint64_t otherDevice, uint64_t otherInode) const {
    // The identity outlives CloseFile, so the handle test is what limits a match to a file still
    // held open.
    return haveIdentity && handle >= 0 && device == otherDevice && inode == otherInode;
}

bool LineStore::SetFileName(const std::string& path) {
    name = path;
    // The remembered identity belongs to the file of the old name.
    haveIdentity = false;
    return true;
}

// Name and identity stay, so FileChangedOnDisk still works while the file is closed.
void LineStore::CloseFile() {
    if (handle >= 0) Files().Close(handle);
    // Not kept: the number may be reused by another open file.
    handle = -1;
}

bool LineStore::ReopenFile() {
    CloseFile();
    if (name.empty()) return false;
    FileStat st;
    handle = OpenTextFile(name, st);
    if (handle < 0) return false;
    RememberIdentity();
    return true;
}

void LineStore::RememberIdentity() {
    FileStat st;
    // Asks the open descriptor rather than the path, so the identity is that of the file really
    // held, even if the name has since moved to another.
    haveIdentity = handle >= 0 && Files().StatOf(handle, st);
    if (!haveIdentity) return;
    device = st.device;
    inode = st.inode;
    identitySize = st.size;
    modifiedNs = st.modifiedNs;
}

bool LineStore::FileChangedOnDisk() const {
    if (!haveIdentity || name.empty()) return false;
    FileStat st;
    if (!Files().Stat(name, st)) return false;
    // A file renamed into place normally has another inode, so it is noticed even when size and
    // time agree.
    return st.device != device || st.inode != inode || st.size != identitySize ||
           st.modifiedNs != modifiedNs;
}

} // namespace tarquel
