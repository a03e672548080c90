#pragma once
// A message for the system's mail composer.

#include <string>

namespace game {

struct Mail {
    std::string Email;
    std::string Subject;
    std::string Body;
};

}  // namespace game
