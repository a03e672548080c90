#pragma once
// Fades and locks a whole branch of a UI at once: its opacity multiplies down the hierarchy, and
// a group that is not interactable (or that does not block the pointer) makes every control (or
// graphic) below it so. A group with ignoreParentGroups stops the groups above it from counting.
// Views show and hide themselves by fading and locking their group.

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    static constexpr std::string_view TypeName = "CanvasGroup";
    /// In files: alpha, interactable, blocksRaycasts, ignoreParentGroups.
    static void Describe(TypeBuilder<CanvasGroup>& t);

    /// Opacity multiplied into everything below, 0..1 (clamped).
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    /// False makes every selectable below non-interactable.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    /// False lets the pointer pass through every graphic below to what lies behind.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    /// True stops the groups above this one from affecting what is below it.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    /// The product of the opacities of the enabled groups on object and above it.
    static float EffectiveAlpha(const GameObject& object);
    /// False if an enabled group on object or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    /// False if an enabled group on object or above it does not block raycasts.
    static bool AllowsRaycasts(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
