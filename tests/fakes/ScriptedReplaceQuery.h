// Replace confirmation for tests: answers from a script and records where
// each question was asked. When the script runs out it answers Cancel and
// counts the question as unexpected.
#pragma once

#include "base/ReplaceQuery.h"

#include <deque>
#include <initializer_list>
#include <vector>

namespace tarquel {

class ScriptedReplaceQuery final : public ReplaceQuery {
public:
    struct Question {
        int64_t line;
        int32_t column;
        int32_t length;
    };
    ScriptedReplaceQuery(std::initializer_list<ReplaceAnswer> script) : answers(script) {}
    ReplaceAnswer Ask(int64_t line, int32_t column, int32_t length) override {
        asked.push_back({line, column, length});
        if (answers.empty()) {
            ++unexpected;
            return ReplaceAnswer::Cancel;
        }
        ReplaceAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<ReplaceAnswer> answers;
    std::vector<Question> asked;
    int unexpected = 0;
};

} // namespace tarquel
