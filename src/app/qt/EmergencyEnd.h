// The end the system asks for: SIGTERM and SIGHUP (logout, shutdown, kill)
// arrive through a self-pipe in the event loop instead of ending the program
// on the spot; every modified document is then written to a recovery copy
// (never over its file), the settings are written and the program ends. The
// session manager's save request is answered the same way, without ending.
#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QSocketNotifier;

namespace tarquel {

class FrameWindow;

class EmergencyEnd : public QObject {
    Q_OBJECT

public:
    explicit EmergencyEnd(FrameWindow& frame);
    ~EmergencyEnd() override; // the signals get their default handling back

    // Starts taking SIGTERM and SIGHUP; false when no pipe could be made
    // (the signals then end the program as before).
    bool Listen();
    // A recovery copy of every modified text document; the copies' paths.
    // A document copied before gets its copy replaced, not a second one.
    std::vector<std::string> WriteRecoveryCopies();
    // The session manager's save request: copies and settings.
    void CommitData();
    // Copies, settings, then the end: every event loop ends (exit code 0),
    // unless SetEnd chose another end (tests, which go on).
    void EndNow();
    void SetEnd(std::function<void()> replacement) { end = std::move(replacement); }

private:
    void SignalArrived();

    FrameWindow& frame;
    QSocketNotifier* notifier = nullptr;
    std::map<int, std::string> copies; // window id -> its recovery copy
    std::function<void()> end;
};

// The recovery copies written since the last start, told once in a message.
void ReportRecoveryCopies();

} // namespace tarquel
