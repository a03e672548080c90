#pragma once
// Reaching the game's view type behind an entity's LinkComponent. A missing view or one of
// another kind is a scene error (a marker on the wrong object, a template without its view).

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/scene/ComponentType.h"
#include "game/world/Components.h"
#include "kit/ecs/Entity.h"

namespace game {

/// The TView that link points to. Throws when the view is gone or is not a TView.
template <typename TView>
TView& LinkedView(const LinkComponent& link) {
    TView* view = dynamic_cast<TView*>(link.View.Get());
    if (view == nullptr) {
        throw std::logic_error(
            std::string("An entity's LinkComponent holds ") +
            (link.View.Get() == nullptr ? "no view" : "a view of another kind") + " where a " +
            engine::detail::ShortTypeName(typeid(TView)) +
            " was expected; check the level scene's markers and the spawn templates");
    }
    return *view;
}

}  // namespace game
