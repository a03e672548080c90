#pragma once
// A clue ("ClueView" in scene files): when the figure comes close, some objects appear and
// others vanish; the clue is removed a little later.

#include <string_view>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/world/LinkableView.h"
#include "game/world/SceneMarkerViews.h"

namespace game {

class ClueView : public LinkableViewT<ClueView, ClueViewBase> {
public:
    static constexpr std::string_view TypeName = "ClueView";
    static void Describe(engine::TypeBuilder<ClueView>& t) {
        t.Field("_unlockable", &ClueView::_unlockable);
        t.Field("_lockable", &ClueView::_lockable);
    }

    /// Shows every object of _unlockable and hides every object of _lockable.
    void Handle();
    /// The clue's entity, known from the link.
    kit::ecs::Entity GetEntity() const { return Entity; }

    void SetUnlockable(std::vector<engine::Ref<engine::Transform>> shown) {
        _unlockable = std::move(shown);
    }
    void SetLockable(std::vector<engine::Ref<engine::Transform>> hidden) {
        _lockable = std::move(hidden);
    }

private:
    std::vector<engine::Ref<engine::Transform>> _unlockable;
    std::vector<engine::Ref<engine::Transform>> _lockable;
};

}  // namespace game
