/*
 * Makes the gameplay component types known to the registry, so that scene and prefab files can
 * name them. A new type needs its include and its own line here.
 */
#include "game/gameplay/GameplayComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/ClueView.h"
#include "game/gameplay/CutterView.h"
#include "game/gameplay/DeathZoneView.h"
#include "game/gameplay/QuadArea.h"
#include "game/gameplay/RagdollTweenBehaviour.h"
#include "game/gameplay/RagdollView.h"
#include "game/gameplay/RopeBandView.h"
#include "game/gameplay/RopeView.h"
#include "game/gameplay/SwipeDetector.h"
#include "game/gameplay/SwipeManager.h"
#include "game/gameplay/TouchpadView.h"
#include "game/gameplay/TowerView.h"

namespace game {

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    // The views are added through their StaticType; ClueView, CutterView and DeathZoneView declare
    // none themselves and inherit it from their base.
    registry.Add(CameraView::StaticType());
    registry.Add(ClueView::StaticType());
    registry.Add(CutterView::StaticType());
    registry.Add(DeathZoneView::StaticType());
    registry.Add(RagdollView::StaticType());
    registry.Add(RopeBandView::StaticType());
    registry.Add(RopeView::StaticType());
    registry.Add(TowerView::StaticType());
    registry.Add(TouchpadView::StaticType());
    // These types go through the registry's template call, which takes the type itself in place of
    // a type object.
    registry.Register<QuadArea>();
    registry.Register<RagdollTweenBehaviour>();
    registry.Register<SwipeDetector>();
    registry.Register<SwipeManager>();
}

}  // namespace game
