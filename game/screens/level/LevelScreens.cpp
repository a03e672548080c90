#include "game/screens/level/LevelScreens.h"

#include <algorithm>

namespace game {

std::string LevelScreens::LevelLabel(EScene level) {
    for (const EnumEntry<EScene>& entry : EnumNames<EScene>::Entries) {
        if (entry.Value == level) {
            std::string label(entry.Name);
            std::replace(label.begin(), label.end(), '_', ' ');
            return label;
        }
    }
    // A stored number outside the table (a newer save, say) still shows something readable.
    return "Level " + std::to_string(static_cast<int>(level));
}

void LevelScreens::ThrowMissing(std::string_view view, std::string_view field) {
    throw std::runtime_error("[" + std::string(view) + "] The view template sets no " +
                             std::string(field) + "; point the field at its object in " +
                             std::string(view) + ".json");
}

}  // namespace game
