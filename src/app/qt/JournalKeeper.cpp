/*
 * Keeps one recovery journal for each open text or hex window and gives documents back from the
 * journals an earlier run left. A new window leads to Attach, which builds the journal, hands it
 * to the shared flusher and files it under the window id, while closing, reloading, switching off
 * and a normal end go through Drop. The flusher gets bare pointers to journals that the entries
 * own, so a journal leaves the flusher before it is destroyed, and the flusher itself goes last.
 * OfferRestore replays old records with the live journal detached and attaches it again
 * afterwards.
 */
#include "app/qt/JournalKeeper.h"

#include "app/qt/FrameWindow.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "base/UntitledName.h"
#include "base/WindowKind.h"
#include "frame/qt/DocumentWindow.h"
#include "fs/FileSystem.h"
#include "hex/HexEditor.h"
#include "journal/DocumentJournal.h"
#include "journal/JournalFlusher.h"
#include "journal/JournalReplay.h"
#include "journal/LeftJournals.h"
#include "text/LineStore.h"
#include "text/TextEditor.h"

#include <cstdio>

namespace tarquel {

namespace {

class Nothing : public JournalVisitor {
public:
    bool Visit(const JournalRecord&) override { return true; }
};

// Reads the journal through with a visitor that keeps nothing, so only the header and the record
// count matter here; the records are read again for the replay.
JournalReadResult HeaderOf(const LeftJournal& left) {
    Nothing nothing;
    return ReadJournal(left.bytes, nothing);
}

std::string NameInList(const JournalHeader& header) {
    std::string name = header.path.empty() ? std::string(UntitledName()) : header.path;
    if (header.kind == JournalKind::Hex) name += " (Hex)";
    return name;
}

bool SameIdentity(const JournalHeader& h, uint64_t device, uint64_t inode, int64_t size,
                  int64_t modifiedNs) {
    return h.device == device && h.inode == inode && h.size == size && h.modifiedNs == modifiedNs;
}

// Whether every change's old byte is what the file holds there now.
bool BytesFit(const std::string& path, const std::vector<ByteChange>& changes) {
    FileSystem& fs = Files();
    int fd = fs.Open(path, OpenRead | OpenNonBlocking);
    if (fd < 0) return false;
    bool fits = true;
    for (const ByteChange& c : changes) {
        unsigned char byte = 0;
        // A read that yields no byte, as past the end of a shortened file, counts as a misfit just
        // like a wrong byte. The break leads to the one Close below.
        if (fs.ReadAt(fd, &byte, 1, c.offset) != 1 || byte != c.fileByte) {
            fits = false;
            break;
        }
    }
    fs.Close(fd);
    return fits;
}

TextEditor* TextOf(DocumentWindow* window) {
    return window ? dynamic_cast<TextEditor*>(window->Core()) : nullptr;
}

HexEditor* HexOf(DocumentWindow* window) {
    return window ? dynamic_cast<HexEditor*>(window->Core()) : nullptr;
}

// The editor shows its store anew: ranges, line numbers, every row, modified.
void ShowRestored(TextEditor& editor) {
    editor.LineCountChanged();
    if (const LineStore* lines = editor.Lines()) {
        int widest = 0;
        for (int32_t n = 0; n < lines->LineCount(); ++n)
            widest = std::max(widest, lines->LineLength(n));
        editor.RaiseTextWidth(widest);
    }
    editor.SizeScroller();
    editor.Editing().SetModified();
    editor.Host().Invalidate(editor.Host().ClientRect());
}

} // namespace

struct JournalKeeper::Entry {
    DocumentWindow* window = nullptr;
    std::unique_ptr<DocumentJournal> journal;
    // Set for hex windows only, null for text. Drop and the destructor need it to take the journal
    // away as change observer.
    HexEditor* hex = nullptr;
};

JournalKeeper::JournalKeeper(FrameWindow& frame, std::string folder, bool enabled)
    : frame(frame), folder(std::move(folder)), enabled(false) {
    connect(&frame, &FrameWindow::DocumentAdded, this,
            [this](DocumentWindow* window) { Attach(window); });
    // A reload starts the document afresh from its file: a new journal.
    connect(&frame, &FrameWindow::DocumentReloading, this,
            [this](DocumentWindow* window) { Drop(window->Id(), true); });
    connect(&frame, &FrameWindow::EndingNormally, this, [this] { EndNormally(); });
    connect(&frame, &FrameWindow::JournalSwitched, this, [this](bool on) { SetEnabled(on); });
    // Here the name means the parameter. The member starts as false, so true counts as a change
    // and attaches the windows already open, while false leaves everything off.
    SetEnabled(enabled);
}

JournalKeeper::~JournalKeeper() {
    if (flusher) flusher->FlushAll();
    for (auto& [id, entry] : entries) {
        if (flusher) flusher->Remove(entry->journal.get());
        if (entry->hex) entry->hex->SetChangeObserver(nullptr);
    }
    entries.clear();
    flusher.reset();
}

void JournalKeeper::SetEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    if (on) {
        flusher = std::make_unique<JournalFlusher>();
        for (DocumentWindow* window : frame.Windows()) Attach(window);
        return;
    }
    while (!entries.empty()) Drop(entries.begin()->first, true);
    // Only after the entries are gone, since each journal's wake-up function holds the bare
    // flusher pointer.
    flusher.reset();
}

void JournalKeeper::Attach(DocumentWindow* window) {
    if (!enabled || !window || entries.count(window->Id())) return;
    auto entry = std::make_unique<Entry>();
    entry->window = window;
    if (TextEditor* text = TextOf(window)) {
        LineStore* store = text->Lines();
        if (!store) return;
        entry->journal = std::make_unique<DocumentJournal>(folder, *store);
    } else if (HexEditor* hex = HexOf(window)) {
        entry->hex = hex;
        entry->journal = std::make_unique<DocumentJournal>(folder, hex->Window());
        hex->SetChangeObserver(entry->journal.get());
    } else {
        return;
    }
    JournalFlusher* f = flusher.get();
    entry->journal->SetWakeUp([f] { f->WakeUp(); });
    flusher->Add(entry->journal.get());
    // Kept by value because destroyed is emitted from ~QObject, when the DocumentWindow part is
    // gone and Id() can no longer be called.
    const int id = window->Id();
    connect(window, &DocumentWindow::Closed, this, [this, id] { Drop(id, true); });
    // A window destroyed without closing (the frame going at an end by
    // request) keeps its journal.
    connect(window, &QObject::destroyed, this, [this, id] { Drop(id, false, true); });
    entries[id] = std::move(entry);
}

void JournalKeeper::Drop(int id, bool endJournal, bool windowGone) {
    auto it = entries.find(id);
    // Closed and destroyed may both arrive for one window; the first call erases the entry and the
    // later one ends here.
    if (it == entries.end()) return;
    Entry& entry = *it->second;
    if (flusher) flusher->Remove(entry.journal.get());
    // With the window gone, entry.hex may point at a dead editor and must not be touched; the
    // journal is told to Forget instead.
    if (windowGone) {
        entry.journal->Forget();
    } else if (entry.hex) {
        entry.hex->SetChangeObserver(nullptr);
    }
    if (endJournal) entry.journal->Discard();
    entries.erase(it);
}

DocumentJournal* JournalKeeper::JournalOf(int id) const {
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : it->second->journal.get();
}

bool JournalKeeper::Covers(const DocumentWindow* window) const {
    DocumentJournal* journal = window ? JournalOf(window->Id()) : nullptr;
    // An inactive journal is enough only while the document is unmodified: with unsaved edits and
    // no active journal the answer is false, as it is for a window without an entry.
    return journal && journal->Healthy() && (journal->Active() || !window->IsModified());
}

bool JournalKeeper::FlushAll() {
    // The flusher is made and dropped on the GUI thread only, by SetEnabled,
    // which the end request never runs beside.
    JournalFlusher* f = flusher.get();
    return !f || f->FlushAll();
}

void JournalKeeper::EndNormally() {
    while (!entries.empty()) Drop(entries.begin()->first, true);
}

void JournalKeeper::OfferRestore() {
    std::vector<LeftJournal> left = TakeLeftJournals(folder);
    std::vector<LeftJournal> offered;
    std::string list;
    for (LeftJournal& journal : left) {
        JournalReadResult read = HeaderOf(journal);
        // A journal that holds no change (or no header) has nothing to give back.
        if (!read.haveHeader || read.records == 0) {
            LetGo(journal, true);
            continue;
        }
        list += (list.empty() ? "" : "\n") + NameInList(read.header);
        offered.push_back(std::move(journal));
    }
    if (offered.empty()) return;
    std::string text(String(RestoreQuestionText));
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, list);
    if (Messages().Show(Caption(RestoreCaptionText), text, MessageIcon::Question,
                        MessageButtons::YesNo) != MessageAnswer::Yes) {
        // false is for a journal that is still wanted, so after "Nein" each one stays for the next
        // start; true is for one that is done with.
        for (LeftJournal& journal : offered) LetGo(journal, false);
        return;
    }
    // Restored documents whose old journal goes once their new one is
    // written (all of them when journaling is off: the end request then
    // copies the restored documents whole).
    std::vector<LeftJournal*> replaced;
    // offered no longer grows from here on, so the pointers collected in replaced stay valid until
    // the end.
    for (LeftJournal& journal : offered) {
        JournalHeader header = HeaderOf(journal).header;
        int untitledId = 0;
        auto untitledWindow = [&]() -> TextEditor* {
            untitledId = frame.MakeDocumentWindow(KindText, std::string(UntitledName()), false);
            TextEditor* editor = TextOf(frame.WindowById(untitledId));
            return editor && editor->Lines() ? editor : nullptr;
        };
        // Needs untitledWindow to have run, whose untitledId leads to the live journal. Detaches
        // that journal, empties the document, copies the lines of base if there is one, and
        // returns the journal for the caller to attach again after the replay.
        auto intoUntitled = [&](TextEditor& editor, const LineStore* base) {
            LineStore& lines = *editor.Lines();
            DocumentJournal* live = JournalOf(untitledId);
            lines.SetObserver(nullptr);
            lines.DisposeFrom(0);
            if (base)
                for (int32_t n = 0; n < base->LineCount(); ++n)
                    (void)lines.InsertLine(n, base->GetLine(n));
            return live;
        };
        if (header.kind == JournalKind::Text) {
            // Without a path id is 0, which must match no window: lines is then null, fits is
            // false and the untitled branch below takes over.
            int id =
                header.path.empty() ? 0 : frame.MakeDocumentWindow(KindText, header.path, false);
            TextEditor* titled = TextOf(frame.WindowById(id));
            LineStore* lines = titled ? titled->Lines() : nullptr;
            uint64_t device = 0, inode = 0;
            int64_t size = 0, mtime = 0;
            // The checksum over the whole store comes last, so it is computed only when identity
            // and line count already agree.
            bool fits = lines && lines->RememberedIdentity(device, inode, size, mtime) &&
                        SameIdentity(header, device, inode, size, mtime) &&
                        lines->LineCount() == header.lineCount &&
                        LinesChecksum(*lines) == header.checksum;
            if (fits) {
                DocumentJournal* live = JournalOf(id);
                // Detached during the replay, or the live journal would be told of edits that the
                // adopted file already holds.
                lines->SetObserver(nullptr);
                TextReplay replay(*lines, true);
                (void)ReadJournal(journal.bytes, replay);
                replay.Finish();
                lines->SetObserver(live);
                if (live) {
                    // The live journal carries on with the old file and its descriptor. The -1
                    // marks the descriptor as handed over, because the last loop passes this
                    // journal to LetGo too.
                    live->Adopt(journal.path, journal.fd);
                    journal.fd = -1;
                } else {
                    replaced.push_back(&journal);
                }
                ShowRestored(*titled);
                continue;
            }
            // An untitled document's text, or a journal that no longer fits
            // its file: a new untitled document, the file left as it is.
            TextEditor* editor = untitledWindow();
            // Not added to replaced, so this journal is kept for the next start.
            if (!editor) continue;
            DocumentJournal* live = intoUntitled(*editor, header.path.empty() ? nullptr : lines);
            // The flag is true for an untitled journal, as for a fitting file above, and false for
            // one replayed over lines that failed the check.
            TextReplay replay(*editor->Lines(), header.path.empty());
            (void)ReadJournal(journal.bytes, replay);
            replay.Finish();
            editor->Lines()->SetObserver(live);
            // The replay ran unobserved, so the new journal has heard of none of these lines and
            // is started explicitly.
            if (live) live->BeginNow();
            ShowRestored(*editor);
            replaced.push_back(&journal);
            continue;
        }
        HexReplay replay;
        (void)ReadJournal(journal.bytes, replay);
        std::vector<ByteChange> changes = replay.Changes();
        int id = frame.MakeDocumentWindow(KindHex, header.path, false);
        HexEditor* hex = HexOf(frame.WindowById(id));
        if (hex) {
            const FileIdentity& now = hex->Window().Identity();
            // If either check fails, the hex window stays open without the changes, and they are
            // listed in a text document below.
            if (SameIdentity(header, now.device, now.inode, now.size, now.modifiedNs) &&
                BytesFit(header.path, changes)) {
                DocumentJournal* live = JournalOf(id);
                hex->SetChangeObserver(nullptr);
                hex->RestoreChanges(changes);
                hex->SetChangeObserver(live);
                if (live) {
                    live->Adopt(journal.path, journal.fd);
                    journal.fd = -1;
                } else {
                    replaced.push_back(&journal);
                }
                continue;
            }
        }
        // The file changed: the changes as a list in a new text document.
        TextEditor* editor = untitledWindow();
        if (!editor) continue;
        DocumentJournal* live = intoUntitled(*editor, nullptr);
        LineStore& lines = *editor->Lines();
        (void)lines.InsertLine(0, header.path);
        for (const ByteChange& c : changes) {
            char row[64];
            // Offset 0x1A changed from 0x41 to 0x42 gives "0000001A: 41 -> 42". Larger offsets
            // widen the row: sixteen digits make 26 characters, well within the 64.
            std::snprintf(row, sizeof row, "%08llX: %02X -> %02X",
                          static_cast<unsigned long long>(c.offset), c.fileByte, c.newByte);
            (void)lines.InsertLine(lines.LineCount(), row);
        }
        lines.SetObserver(live);
        if (live) live->BeginNow();
        ShowRestored(*editor);
        replaced.push_back(&journal);
    }
    FlushAll();
    for (LeftJournal* journal : replaced) LetGo(*journal, true);
    for (LeftJournal& journal : offered) LetGo(journal, false);
}

} // namespace tarquel
