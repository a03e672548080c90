#pragma once
// A view with no behaviour beyond the link, for templates whose entity needs only to reach its
// scene object ("LinkOnlyView" in scene and prefab files).

#include <string_view>

#include "game/world/LinkableView.h"

namespace game {

class LinkOnlyView : public LinkableViewT<LinkOnlyView> {
public:
    static constexpr std::string_view TypeName = "LinkOnlyView";

    /// The entity this view was last linked to; the null handle before any link.
    kit::ecs::Entity LinkedEntity() const { return Entity; }
};

}  // namespace game
