// The recovery journals of the frame's documents: every text and hex window
// gets a DocumentJournal as it is made (unless "[Options] JOURNAL=0"), which
// a JournalFlusher writes within two seconds of each edit. A window that is
// closed (saved or not) ends its journal; a normal end of the program ends
// them all; the end the system asks for only flushes them. At the next start
// OfferRestore finds the journals an unclean end left and offers the
// documents back in one message box ("Tarquel: Wiederherstellen").
#pragma once

#include <QObject>

#include <map>
#include <memory>
#include <string>

namespace tarquel {

class DocumentJournal;
class DocumentWindow;
class FrameWindow;
class JournalFlusher;

class JournalKeeper : public QObject {
    Q_OBJECT

public:
    // folder: where the journals go (JournalFolder() in the program).
    JournalKeeper(FrameWindow& frame, std::string folder, bool enabled);
    // Detaches every journal; their files stay (an end by request).
    ~JournalKeeper() override;

    // Switches journaling on (every open window gets a journal) or off
    // (every journal ends).
    void SetEnabled(bool on);
    bool Enabled() const { return enabled; }
    // Whether window's unsaved state is kept by a sound journal, so that
    // the end request needs no full copy of it.
    bool Covers(const DocumentWindow* window) const;
    // Writes every journal to the disk now; safe from any thread.
    bool FlushAll();
    // The program ends normally: every journal ends.
    void EndNormally();
    // The journals a run that did not end normally left behind: one
    // question, then each document is reopened with its edits ("Ja") or
    // the journals stay for the next start ("Nein").
    void OfferRestore();

private:
    struct Entry;
    void Attach(DocumentWindow* window);
    // Stops following window id; endJournal removes its journal file,
    // windowGone says its document no longer exists.
    void Drop(int id, bool endJournal, bool windowGone = false);
    DocumentJournal* JournalOf(int id) const;

    FrameWindow& frame;
    const std::string folder;
    bool enabled;
    std::unique_ptr<JournalFlusher> flusher;
    std::map<int, std::unique_ptr<Entry>> entries; // by window id
};

} // namespace tarquel
