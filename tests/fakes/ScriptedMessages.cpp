/*
 * Keeps the planned answers in a queue and hands them out first in, first out, while each box goes
 * into the record before the queue is looked at, so an unplanned box is recorded as well.
 */
#include "fakes/ScriptedMessages.h"

namespace tarquel {

ScriptedMessages::ScriptedMessages(std::initializer_list<MessageAnswer> script) : answers(script) {}

void ScriptedMessages::Answer(std::initializer_list<MessageAnswer> script) {
    answers.insert(answers.end(), script.begin(), script.end());
}

MessageAnswer ScriptedMessages::Show(const std::string& caption, const std::string& text,
                                     MessageIcon icon, MessageButtons buttons) {
    shown.push_back({caption, text, icon, buttons});
    if (answers.empty()) {
        ++unexpected;
        return EscapeAnswer(buttons);
    }
    MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace tarquel
