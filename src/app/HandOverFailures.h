// Merges the failure boxes of hand-overs that waited together. A second copy
// may hand over the same missing file thousands of times while the first box
// about it is open; each would give the same box again, to be confirmed one
// by one. Installed as the message service while one hand-over is carried
// out, this service shows such a box once: a box with only "OK" that equals
// the last one shown is left out when its hand-over had already arrived
// before that box was confirmed. A request that arrives later gets its box
// again, and questions are always asked, as their answers decide.
#pragma once

#include "base/MessageService.h"

#include <cstdint>
#include <string>

namespace tarquel {

class HandOverFailures final : public MessageService {
public:
    // Counts a hand-over as it arrives; its number goes to Carry.
    uint64_t Arrived() { return ++arrivals; }

    // Installs the service for carrying out hand-over number, passing every
    // box it does not merge to the service installed before.
    class Carry {
    public:
        Carry(HandOverFailures& failures, uint64_t number);
        ~Carry();
        Carry(const Carry&) = delete;
        Carry& operator=(const Carry&) = delete;

    private:
        HandOverFailures& failures;
        MessageService* previous;
        uint64_t previousNumber;
    };

    MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                       MessageButtons buttons) override;
    void Beep() override;

private:
    MessageService* next = nullptr;
    uint64_t arrivals = 0;
    uint64_t carried = 0; // the hand-over being carried out
    // The last box shown and the newest hand-over that had arrived when it
    // was confirmed.
    bool shown = false;
    std::string lastCaption;
    std::string lastText;
    MessageIcon lastIcon = MessageIcon::None;
    uint64_t waitedUpTo = 0;
};

} // namespace tarquel
