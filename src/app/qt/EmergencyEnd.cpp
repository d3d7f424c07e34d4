/*
 * Ends the program in an orderly way when a signal arrives. The signal handler writes one byte to
 * each of two pipes: the first wakes the event loop, where SignalArrived calls EndNow, the second
 * wakes the watchdog thread, which flushes the journals and waits for the GUI thread to finish.
 * Pipes and the request flag are file-wide because a signal handler gets no object, so only one
 * EmergencyEnd can listen at a time. Recovery copies are remembered by window id, so that a later
 * round replaces them.
 */
#include "app/qt/EmergencyEnd.h"

#include "app/qt/FrameWindow.h"
#include "app/qt/JournalKeeper.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "frame/qt/DocumentWindow.h"
#include "fs/FileSystem.h"
#include "hex/HexEditor.h"
#include "journal/DocumentJournal.h"
#include "text/LineSource.h"
#include "text/LineStore.h"
#include "text/RecoveryCopies.h"
#include "text/TextView.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tarquel {

namespace {

// The self-pipe: the handler only writes the signal's number, which the
// event loop reads; the same goes to the watchdog's pipe.
int pipeEnds[2] = {-1, -1};
int watchEnds[2] = {-1, -1};
volatile std::sig_atomic_t endRequested = 0;

// How long the watchdog gives the GUI thread to end the program.
constexpr auto WatchdogGrace = std::chrono::seconds(5);

// Only calls allowed in a signal handler may be used here: no locks, no allocation, no Qt. errno
// is put back because the interrupted code may be about to read it.
extern "C" void WriteSignal(int signal) {
    int saved = errno;
    endRequested = 1;
    unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] ssize_t n = ::write(pipeEnds[1], &number, 1);
    if (watchEnds[1] >= 0) n = ::write(watchEnds[1], &number, 1);
    errno = saved;
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts are restarted where possible, instead of failing with
    // EINTR in code that does not expect it.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

// Replaces only the first "%s", so nested calls fill the places from left to right.
std::string Replace(std::string text, const std::string& value) {
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

} // namespace

EmergencyEnd::EmergencyEnd(FrameWindow& frame)
    : frame(frame), end([] { QCoreApplication::exit(0); }) {}

EmergencyEnd::~EmergencyEnd() {
    if (!notifier) return;
    // The handlers go first: after that no new signal can write to a pipe that is being closed.
    Handle(SIGTERM, SIG_DFL);
    Handle(SIGHUP, SIG_DFL);
    if (watchdog.joinable()) {
        {
            std::lock_guard lock(watchMutex);
            watchStop = true;
        }
        // The thread may be in either of two waits, so both are ended: the notification ends the
        // timed wait, the byte ends the blocking read. It sees watchStop in both cases.
        watchWake.notify_all();
        unsigned char stop = 0;
        [[maybe_unused]] ssize_t n = ::write(watchEnds[1], &stop, 1);
        watchdog.join();
        ::close(watchEnds[0]);
        ::close(watchEnds[1]);
        watchEnds[0] = watchEnds[1] = -1;
    }
    delete notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

bool EmergencyEnd::Listen() {
    if (notifier) return true;
    // Non-blocking at both ends: a full pipe must not hold up the signal handler, and
    // SignalArrived reads until nothing is left. The watchdog's pipe blocks instead, since its
    // thread sleeps in read.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { SignalArrived(); });
    if (::pipe2(watchEnds, O_CLOEXEC) == 0) {
        watchdog = std::thread([this] { Watch(); });
    } else {
        // Without the second pipe there is just no watchdog; the event loop still serves the
        // signals.
        watchEnds[0] = watchEnds[1] = -1;
    }
    // The handlers are installed last, when the pipes they write to exist.
    Handle(SIGTERM, WriteSignal);
    Handle(SIGHUP, WriteSignal);
    return true;
}

void EmergencyEnd::Watch() {
    unsigned char number = 0;
    for (;;) {
        ssize_t n = ::read(watchEnds[0], &number, 1);
        if (n < 0 && errno == EINTR) continue;
        std::unique_lock lock(watchMutex);
        if (n <= 0 || watchStop) return;
        // The lock is not held during the flush, so the destructor can set watchStop meanwhile.
        lock.unlock();
        // The journals are on the disk first, whatever the GUI thread does.
        if (journals) journals->FlushAll();
        lock.lock();
        // True means the object is being destroyed in time; false means the grace period has
        // passed.
        if (watchWake.wait_for(lock, WatchdogGrace, [this] { return watchStop; })) return;
        if (hardEnd) {
            // Flushed a second time for what was added during the wait. _exit then skips
            // destructors and exit handlers, which could hang on the stuck GUI thread. Without
            // hardEnd the loop goes back to waiting for the next signal.
            if (journals) journals->FlushAll();
            ::_exit(0);
        }
    }
}

void EmergencyEnd::SignalArrived() {
    unsigned char buffer[64];
    bool any = false;
    while (::read(pipeEnds[0], buffer, sizeof buffer) > 0) any = true;
    // Several signals waiting in the pipe lead to one end only.
    if (any) EndNow();
    endRequested = 0; // served (a test's end goes on running)
}

std::vector<std::string> EmergencyEnd::WriteRecoveryCopies() {
    std::vector<std::string> written;
    for (DocumentWindow* w : frame.Windows()) {
        if (!w->IsModified() || (journals && journals->Covers(w))) continue;
        auto known = copies.find(w->Id());
        if (auto* hex = dynamic_cast<HexEditor*>(w->Core())) {
            // The changed bytes with their offsets and the file's identity,
            // offered back at the next start like a journal.
            if (known != copies.end()) Files().Remove(known->second);
            std::string path = WriteChangeJournal(JournalFolder(), hex->Window(), hex->Changes());
            if (!path.empty()) copies[w->Id()] = path;
            continue;
        }
        TextView* view = w->View();
        const LineStore* lines = view ? view->Lines() : nullptr;
        if (!lines) continue;
        StoreLineSource source(*lines);
        std::string path = WriteRecoveryCopy(w->Title(), source, lines->lineEndKind(),
                                             known == copies.end() ? std::string() : known->second);
        // An empty path means that no copy was written; the entry from an earlier round then
        // stays.
        if (path.empty()) continue;
        copies[w->Id()] = path;
        written.push_back(path);
    }
    return written;
}

void EmergencyEnd::CommitData() {
    if (journals) journals->FlushAll();
    WriteRecoveryCopies();
    frame.FinishRun(false);
}

void EmergencyEnd::EndNow() {
    if (journals) journals->FlushAll();
    WriteRecoveryCopies();
    frame.FinishRun(true);
    // The default end only tells the event loop to stop, so control returns from here and the
    // normal clean-up follows.
    if (end) end();
}

bool EndRequested() {
    return endRequested != 0;
}

void ReportRecoveryCopies() {
    // A copy whose writing a kill cut short left only its beginnings.
    RemoveHalfWrittenCopies();
    std::vector<std::string> names = TakeNewRecoveryCopies();
    if (names.empty()) return;
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : "\n") + name;
    std::string text = Replace(Replace(std::string(String(RecoveryText)), list), RecoveryFolder());
    Messages().Show(Caption(RecoveryCaptionText), text, MessageIcon::Information,
                    MessageButtons::Ok);
}

} // namespace tarquel
