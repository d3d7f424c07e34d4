/*
 * Collects a document's changes as encoded records in memory and appends them to a locked file.
 * The observer calls add to pending on the thread that makes the change, and the first change puts
 * a header in front that describes the unchanged base. Flush swaps the buffer out and writes it,
 * making the file only when there is something to write. Where both mutexes are needed, fileMutex
 * comes before pendingMutex, or both are taken together; the opposite nesting could deadlock with
 * Flush.
 */
#include "journal/DocumentJournal.h"

#include "fs/UserFolders.h"
#include "hex/FileWindow.h"
#include "journal/JournalReplay.h"
#include "text/LineStore.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarquel {

namespace {

// A buffer this large is written at once rather than at the next tick.
constexpr size_t WakeUpBytes = size_t{4} << 20;
// An insertion of many lines is cut into records of about this size.
constexpr size_t RecordBytes = size_t{8} << 20;

std::string_view TextOf(ItemObserver::Item item) {
    return HugeStringCollection::StringOf(item);
}

// Loops because write may accept only part of the data; a call interrupted by a signal is
// repeated.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Creates one level after another: "/a/b" gives "/a", then "/a/b". The search starts at 1 to skip
// the leading slash. EEXIST also comes up when a plain file has the name, hence the final check
// for a directory.
bool MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// An empty change list leaves nothing pending, so Flush succeeds without making a file and the
// returned path is empty. The destructor closes the file but leaves it in the folder.
std::string WriteChangeJournal(const std::string& folder, const FileWindow& file,
                               const ChangeList& changes) {
    DocumentJournal journal(folder, file);
    changes.ForEach([&journal](const ByteChange& change) { journal.Recorded(change); });
    return journal.Flush(true) ? journal.Path() : std::string();
}

std::string JournalFolder() {
    const std::string base = StateHome();
    return base.empty() ? base : base + "/tarqul/journal";
}

DocumentJournal::DocumentJournal(const std::string& folder, LineStore& lines)
    : folder(folder), store(&lines) {
    store->SetObserver(this);
}

DocumentJournal::DocumentJournal(const std::string& folder, const FileWindow& file)
    : folder(folder), hexFile(&file) {}

DocumentJournal::~DocumentJournal() {
    // Another observer may have been set meanwhile; that one must stay attached.
    if (store && store->Observer() == this) store->SetObserver(nullptr);
    CloseFile(false);
}

// Takes over existingFd, which CloseFile later closes. Setting started keeps the next change from
// writing a second header into the adopted file.
void DocumentJournal::Adopt(const std::string& existing, int existingFd) {
    std::scoped_lock lock(fileMutex, pendingMutex);
    if (fd >= 0) ::close(fd);
    fd = existingFd;
    path = existing;
    // Besides giving the length, the seek places the next write behind the existing records.
    written = ::lseek(fd, 0, SEEK_END);
    started = true;
    pending.clear();
}

void DocumentJournal::BeginNow() {
    BeforeChange();
}

void DocumentJournal::Discard() {
    {
        // This lock is released before CloseFile takes fileMutex. A Flush already under way
        // finishes first, and its file is then removed. With started false, the next change begins
        // a new journal from the state reached now.
        std::lock_guard lock(pendingMutex);
        pending.clear();
        started = false;
    }
    CloseFile(true);
}

void DocumentJournal::CloseFile(bool remove) {
    std::lock_guard lock(fileMutex);
    if (fd < 0) return;
    // Unlinked while the lock is still held, so no other program start can lock the file in
    // between and take it for one left behind.
    if (remove) ::unlink(path.c_str());
    ::close(fd); // the lock goes with it
    fd = -1;
    path.clear();
    written = 0;
}

bool DocumentJournal::HasPending() const {
    std::lock_guard lock(pendingMutex);
    return !pending.empty();
}

bool DocumentJournal::Active() const {
    std::lock_guard lock(pendingMutex);
    return started;
}

std::string DocumentJournal::Path() const {
    std::lock_guard lock(fileMutex);
    return path;
}

bool DocumentJournal::OpenFile() {
    // An empty folder, as JournalFolder returns without a home, fails here, and Flush then marks
    // the journal as broken.
    if (folder.empty() || !MakeFolders(folder)) return false;
    std::string name = folder + "/journal-XXXXXX";
    int made = ::mkostemp(name.data(), O_CLOEXEC);
    if (made < 0) return false;
    // Locked for as long as this program holds it open; the next start
    // takes only journals whose lock it can get.
    if (::flock(made, LOCK_EX | LOCK_NB) != 0 || !WriteAll(made, JournalMagic.data(), 4)) {
        ::unlink(name.c_str());
        ::close(made);
        return false;
    }
    fd = made;
    path = name;
    // Marks the end of the last complete write, the length to which Flush cuts the file back after
    // a failure.
    written = static_cast<int64_t>(JournalMagic.size());
    return true;
}

bool DocumentJournal::Flush(bool sync) {
    std::lock_guard lock(fileMutex);
    if (!healthy) return false;
    std::string taken;
    {
        // Held only for the swap, so a thread recording changes need not wait for the disk.
        // fileMutex stays held through the write, which keeps the batches of two concurrent
        // flushes in order.
        std::lock_guard pendingLock(pendingMutex);
        taken.swap(pending);
    }
    if (taken.empty()) return true;
    if (fd < 0 && !OpenFile()) {
        healthy = false;
        return false;
    }
    if (!WriteAll(fd, taken.data(), taken.size()) || (sync && ::fdatasync(fd) != 0)) {
        // A record cut short would hide every later one: the journal keeps
        // what it had and takes nothing more.
        [[maybe_unused]] int cut = ::ftruncate(fd, written);
        healthy = false;
        return false;
    }
    written += static_cast<int64_t>(taken.size());
    return true;
}

// Callers hold pendingMutex. From 4 MiB on, each further change asks again until a flush has
// emptied the buffer.
void DocumentJournal::Appended() {
    if (pending.size() >= WakeUpBytes && wakeUp) wakeUp();
}

// Must run before the store changes, because line count and checksum describe the base to which
// the records apply. The caller holds pendingMutex.
void DocumentJournal::StartText() {
    JournalHeader header;
    header.kind = JournalKind::Text;
    header.path = store->fileName();
    header.lineEndKind = store->lineEndKind();
    header.utf8 = store->LoadedAsUtf8();
    JournalEncoder out(pending);
    if (header.path.empty()) {
        // Untitled: the whole text, applied to no lines at all.
        header.lineCount = 0;
        out.Header(header);
        std::vector<std::string_view> lines;
        size_t bytes = 0;
        const int32_t count = store->LineCount();
        int32_t first = 0;
        for (int32_t n = 0; n < count; ++n) {
            lines.push_back(store->GetLine(n));
            // The 2 added per line makes even empty lines count towards the record size.
            bytes += lines.back().size() + 2;
            if (bytes >= RecordBytes || n + 1 == count) {
                out.InsertLines(first, lines);
                first = n + 1;
                lines.clear();
                bytes = 0;
            }
        }
        return;
    }
    (void)store->RememberedIdentity(header.device, header.inode, header.size, header.modifiedNs);
    header.lineCount = store->LineCount();
    header.checksum = LinesChecksum(*store);
    out.Header(header);
}

void DocumentJournal::StartHex() {
    JournalHeader header;
    header.kind = JournalKind::Hex;
    header.path = hexFile->Path();
    const FileIdentity& id = hexFile->Identity();
    header.device = id.device;
    header.inode = id.inode;
    header.size = id.size;
    header.modifiedNs = id.modifiedNs;
    JournalEncoder(pending).Header(header);
}

// Only the first change gets past this check; later ones find started set. A broken journal is not
// started at all.
void DocumentJournal::BeforeChange() {
    std::lock_guard lock(pendingMutex);
    if (started || !healthy) return;
    started = true;
    if (store) StartText();
}

void DocumentJournal::Replacing(int32_t i, Item oldItem, Item newItem) {
    std::lock_guard lock(pendingMutex);
    // Without a header there is no base to which a record could apply, so the change is dropped.
    if (!started) return;
    JournalEncoder(pending).ReplaceLine(i, TextOf(oldItem), TextOf(newItem));
    Appended();
}

// Each record's position counts the lines already inserted. Twenty lines of 1 MiB at 100 become 8
// lines at 100, 8 at 108 and 4 at 116.
void DocumentJournal::Inserted(int32_t i, const Item* items, int32_t n) {
    std::lock_guard lock(pendingMutex);
    if (!started) return;
    JournalEncoder out(pending);
    std::vector<std::string_view> lines;
    size_t bytes = 0;
    int32_t first = i;
    for (int32_t k = 0; k < n; ++k) {
        lines.push_back(TextOf(items[k]));
        bytes += lines.back().size() + 2;
        if (bytes >= RecordBytes || k + 1 == n) {
            out.InsertLines(first, lines);
            first = i + k + 1;
            lines.clear();
            bytes = 0;
        }
    }
    Appended();
}

void DocumentJournal::Removed(int32_t i, int32_t n) {
    std::lock_guard lock(pendingMutex);
    if (!started) return;
    JournalEncoder(pending).RemoveLines(i, n);
    Appended();
}

void DocumentJournal::Rewritten(int32_t i) {
    std::lock_guard lock(pendingMutex);
    if (!started) return;
    // The old bytes are gone: the whole line stands in the record.
    JournalEncoder(pending).ReplaceLine(i, {}, store->GetLine(i));
    Appended();
}

void DocumentJournal::Recorded(const ByteChange& change) {
    std::lock_guard lock(pendingMutex);
    if (!healthy) return;
    // Hex changes have no call ahead of them, so the header is written here. It holds only the
    // file's path and identity, which the change in memory does not alter.
    if (!started) {
        started = true;
        StartHex();
    }
    JournalEncoder(pending).SetByte(change.offset, change.newByte, change.fileByte);
    Appended();
}

// Undoing a byte appends a record that cancels the earlier one; what is already written stays as
// it is.
void DocumentJournal::Removed(int64_t offset) {
    std::lock_guard lock(pendingMutex);
    if (!started) return;
    JournalEncoder(pending).UnsetByte(offset);
    Appended();
}

} // namespace tarquel
