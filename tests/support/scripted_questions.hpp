#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "window/build_guard.hpp"

namespace quorvex::testing {

// Gives the answers in turn, then each question's default, and keeps what
// it was asked and told.
class ScriptedQuestions final : public Questions {
public:
    explicit ScriptedQuestions(std::deque<Answer> answers) : answers_(std::move(answers)) {}
    Answer Ask(std::string_view text, Choices, Answer byDefault) override {
        asked.emplace_back(text);
        defaults.push_back(byDefault);
        if (answers_.empty()) return byDefault;
        const Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void Tell(std::string_view text) override { told.emplace_back(text); }
    std::vector<std::string> asked, told;
    std::vector<Answer> defaults;

private:
    std::deque<Answer> answers_;
};

}  // namespace quorvex::testing
