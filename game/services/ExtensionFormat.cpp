#include "game/services/ExtensionFormat.h"

#include <cstdio>
#include <string>

namespace game {

std::string ExtensionFormat::TimeLeftFormat(int seconds) {
    // Divided in float on purpose: the display has always shown that rounding for huge counts.
    const int minutes = static_cast<int>(static_cast<float>(seconds) / 60.0f);
    const int rest = seconds % 60;
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%d:%s%02d", minutes, rest < 0 ? "-" : "",
                  rest < 0 ? -rest : rest);
    return text;
}

}  // namespace game
