/*
 * Runs the stock hit test, then prunes the result list in place: blocking wins and clears it, an
 * empty filter leaves it alone, and otherwise only hits with a listed id stay.
 */
#include "game/ui/CustomGraphicRaycaster.h"

#include <algorithm>

namespace game {

void CustomGraphicRaycaster::Raycast(const engine::PointerEventData& eventData,
                                     std::vector<engine::RaycastResult>& results) {
    GraphicRaycaster::Raycast(eventData, results);
    ApplyFilter(results);
}

void CustomGraphicRaycaster::ApplyFilter(std::vector<engine::RaycastResult>& results) const {
    if (_blockAll) {
        results.clear();
        return;
    }
    if (_filter.empty()) {
        return;
    }
    std::erase_if(results, [this](const engine::RaycastResult& hit) {
        const engine::GameObject* object = hit.GameObject.Get();
        // Without an object there is no id to match, so the hit goes.
        if (object == nullptr) {
            return true;
        }
        const int id = static_cast<int>(object->GetInstanceID());
        return std::find(_filter.begin(), _filter.end(), id) == _filter.end();
    });
}

void CustomGraphicRaycaster::SetFilter(const std::vector<int>& ids) {
    SetFilter(std::span<const int>(ids));
}

void CustomGraphicRaycaster::SetFilter(std::span<const int> ids) {
    // Repeated calls accumulate; a duplicate id changes nothing in the lookup.
    _filter.insert(_filter.end(), ids.begin(), ids.end());
}

}  // namespace game
