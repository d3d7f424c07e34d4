/*
 * Shows a repeated failure box once for the hand-overs that were waiting while it was open. Carry
 * puts the service in front of the installed one for the length of a scope, and Show compares each
 * box with the last one shown before passing it on.
 */
#include "app/HandOverFailures.h"

namespace tarquel {

HandOverFailures::Carry::Carry(HandOverFailures& f, uint64_t number)
    : failures(f), previous(detail::InstalledMessages()), previousNumber(f.carried) {
    // A hand-over carried out inside another one's box passes on to the same
    // service, never to this one.
    if (previous != &failures) failures.next = &Messages();
    failures.carried = number;
    SetMessages(&failures);
}

HandOverFailures::Carry::~Carry() {
    failures.carried = previousNumber;
    SetMessages(previous);
}

MessageAnswer HandOverFailures::Show(const std::string& caption, const std::string& text,
                                     MessageIcon icon, MessageButtons buttons) {
    MessageService& out = next ? *next : Messages();
    if (buttons != MessageButtons::Ok) return out.Show(caption, text, icon, buttons);
    // If box 1 is open while hand-overs 2 to 5 arrive, waitedUpTo becomes 5: the same box is left
    // out for 2 to 5 and shown again for 6.
    if (shown && carried <= waitedUpTo && caption == lastCaption && text == lastText &&
        icon == lastIcon)
        return MessageAnswer::Ok;
    MessageAnswer answer = out.Show(caption, text, icon, buttons);
    shown = true;
    lastCaption = caption;
    lastText = text;
    lastIcon = icon;
    // Taken after the box has closed, so that arrivals during the wait are counted.
    waitedUpTo = arrivals;
    return answer;
}

void HandOverFailures::Beep() {
    (next ? *next : Messages()).Beep();
}

} // namespace tarquel
