/*
 * Works out how the groups above an object affect its opacity, interaction and raycasts. The three
 * static queries share WalkGroups, which visits enabled groups from the object upwards, and each
 * passes a callback that folds in one property. Nothing is cached, so a changed group counts from
 * the next query on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

namespace {

// Calls fn with every enabled group from object up, stopping after one that ignores its
// parents; fn returns false to stop early.
template <typename Fn>
void WalkGroups(const GameObject& object, Fn&& fn) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            const CanvasGroup* group = detail::ComponentCast<CanvasGroup>(c.get());
            if (group == nullptr || !group->IsEnabled()) {
                continue;
            }
            if (!fn(*group)) {
                return;
            }
            // The flag takes effect only after the whole object is done, so other groups on the
            // same object still count.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::_alpha);
    t.Field("interactable", &CanvasGroup::_interactable);
    t.Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Mathf::Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // Clamped again because a value loaded through the alpha field skips SetAlpha. Two nested
        // groups at 0.5 give 0.25.
        alpha *= Mathf::Clamp01(g.Alpha());
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // Returning the value ends the walk at the first locked group; with no groups the answer
        // stays true.
        allowed = g.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        allowed = g.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace engine
