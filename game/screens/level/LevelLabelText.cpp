/*
 * Writes the current level's label into the Text on the same object when enabled; without a Text
 * it does nothing.
 */
#include "game/screens/level/LevelLabelText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/screens/level/LevelScreens.h"

namespace game {

void LevelLabelText::OnEnable() {
    if (_commonPlayerData == nullptr) {
        return;
    }
    if (auto* text = GetGameObject().GetComponent<engine::Text>()) {
        text->SetText(LevelScreens::LevelLabel(_commonPlayerData->GetData().Level));
    }
}

}  // namespace game
