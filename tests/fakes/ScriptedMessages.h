// A message service for tests: records every box that is shown and answers
// from a script. A box shown when the script is empty is answered as if it had
// been closed (Cancel, No or Ok) and counted as unexpected, so that a test can
// assert that no question was asked that it did not plan for.
#pragma once

#include "base/MessageService.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace tarquel {

struct ShownMessage {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class ScriptedMessages final : public MessageService {
public:
    ScriptedMessages() = default;
    explicit ScriptedMessages(std::initializer_list<MessageAnswer> answers);

    // Appends answers for the next boxes, in order.
    void Answer(std::initializer_list<MessageAnswer> answers);

    MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                       MessageButtons buttons) override;
    void Beep() override { ++beeps; }

    std::vector<ShownMessage> shown; // every box, in order
    int beeps = 0;
    int unexpected = 0; // boxes shown after the script ran out
    size_t PendingAnswers() const { return answers.size(); }

    // The last box shown; an empty record when none was.
    ShownMessage Last() const { return shown.empty() ? ShownMessage{} : shown.back(); }

private:
    std::deque<MessageAnswer> answers;
};

} // namespace tarquel
