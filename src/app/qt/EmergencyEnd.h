// The end the system asks for: SIGTERM and SIGHUP (logout, shutdown, kill)
// arrive through a self-pipe in the event loop instead of ending the program
// on the spot; the recovery journals are flushed, every modified document
// that no journal keeps is written to a recovery copy (never over its file),
// the settings are written and the program ends. The session manager's save
// request is answered the same way, without ending.
//
// The signal also reaches a watchdog thread, which flushes the journals at
// once and, should the GUI thread not end the program within five seconds
// (a read that blocks, a long command), ends it itself: the request is
// served whatever the GUI thread waits for.
#pragma once

#include <QObject>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QSocketNotifier;

namespace tarquel {

class FrameWindow;
class JournalKeeper;

class EmergencyEnd : public QObject {
    Q_OBJECT

public:
    explicit EmergencyEnd(FrameWindow& frame);
    ~EmergencyEnd() override; // the signals get their default handling back

    // Starts taking SIGTERM and SIGHUP; false when no pipe could be made
    // (the signals then end the program as before).
    bool Listen();
    // The journals that keep the documents' unsaved state (not owned; may
    // be null): the documents they cover need no copy.
    void SetJournals(JournalKeeper* keeper) { journals = keeper; }
    // A recovery copy of every modified text document that no journal
    // keeps; the copies' paths. A document copied before gets its copy
    // replaced, not a second one.
    std::vector<std::string> WriteRecoveryCopies();
    // The session manager's save request: copies and settings.
    void CommitData();
    // Copies, settings, then the end: every event loop ends (exit code 0),
    // unless SetEnd chose another end (tests, which go on).
    void EndNow();
    void SetEnd(std::function<void()> replacement) {
        end = std::move(replacement);
        hardEnd = false;
    }

private:
    void SignalArrived();
    void Watch();

    FrameWindow& frame;
    JournalKeeper* journals = nullptr;
    bool hardEnd = true; // the watchdog may end the program itself
    std::thread watchdog;
    std::mutex watchMutex;
    std::condition_variable watchWake;
    bool watchStop = false;
    QSocketNotifier* notifier = nullptr;
    std::map<int, std::string> copies; // window id -> its recovery copy
    std::function<void()> end;
};

// Whether SIGTERM or SIGHUP arrived: a long wait (a load) gives up so that
// the event loop can serve the end at once.
bool EndRequested();

// The recovery copies written since the last start, told once in a message.
void ReportRecoveryCopies();

} // namespace tarquel
