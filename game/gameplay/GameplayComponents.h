#pragma once
// The component types of game/gameplay that scene and prefab files name.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

/// Registers the views (CameraView, ClueView, CutterView, DeathZoneView, RagdollView,
/// RopeBandView, RopeView, TowerView), the HUD's TouchpadView and the level helpers (QuadArea,
/// RagdollTweenBehaviour, SwipeDetector, SwipeManager).
void RegisterGameplayComponents(engine::ComponentRegistry& registry);

}  // namespace game
