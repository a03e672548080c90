#include "game/gameplay/ClueView.h"

#include "engine/scene/GameObject.h"

namespace game {

void ClueView::Handle() {
    // Parts destroyed with the scene are skipped: the clue shows what is still there.
    for (const engine::Ref<engine::Transform>& part : _unlockable) {
        if (engine::Transform* transform = part.Get()) {
            transform->GetGameObject().SetActive(true);
        }
    }
    for (const engine::Ref<engine::Transform>& part : _lockable) {
        if (engine::Transform* transform = part.Get()) {
            transform->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace game
