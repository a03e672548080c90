#pragma once
// Text forms of values shown to the player.

#include <string>

namespace game {

class ExtensionFormat {
public:
    /// Minutes and seconds, "2:05" for 125: minutes without leading zeros, seconds with at
    /// least two digits. Negative counts keep their sign in both parts ("-1:-05" for -65).
    static std::string TimeLeftFormat(int seconds);
};

}  // namespace game
