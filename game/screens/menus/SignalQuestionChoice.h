#pragma once
// A yes/no question for the question pop-up: the text it shows and who hears the answer.

#include <functional>
#include <string>
#include <utility>

namespace game {

struct SignalQuestionChoice {
    std::string Title;
    /// Called with true for yes, false for no.
    std::function<void(bool)> Action;

    SignalQuestionChoice(std::string title, std::function<void(bool)> action)
        : Title(std::move(title)), Action(std::move(action)) {}
};

}  // namespace game
