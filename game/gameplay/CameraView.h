#pragma once
// The camera's view ("CameraView" in prefab files), spawned from the "MainCamera" template: it
// holds the scene camera and the settings of the following and of the zoom at a win.

#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "game/world/LinkableView.h"

namespace game {

class CameraView : public LinkableViewT<CameraView> {
public:
    static constexpr std::string_view TypeName = "CameraView";
    static void Describe(engine::TypeBuilder<CameraView>& t) {
        t.Field("_smoothness", &CameraView::_smoothness);
        t.Field("_zoomTweenDuration", &CameraView::_zoomTweenDuration);
    }

    /// Stores the entity, then takes the Camera of this object. Throws when there is none.
    void Link(kit::ecs::Entity entity) override;

    /// The scene camera, taken at the link. Throws before the link.
    engine::Camera& GetCamera() const;
    /// Fraction of the remaining distance covered per frame while following (clamped later).
    float GetSmoothness() const { return _smoothness; }
    /// Seconds of the zoom at a win.
    float GetZoomTweenDuration() const { return _zoomTweenDuration; }
    /// Stops the following: the camera stays where it is, owned by no one (InTweenComponent).
    void DelFollowing();
    /// The angle the camera turns to while it follows (the following offset's rotation).
    engine::Quaternion GetFollowingRotation() const { return _followingRotation; }
    void SetFollowingRotation(engine::Quaternion rotation) { _followingRotation = rotation; }

    void SetSmoothness(float smoothness) { _smoothness = smoothness; }
    void SetZoomTweenDuration(float seconds) { _zoomTweenDuration = seconds; }

private:
    float _smoothness = 0.01f;
    float _zoomTweenDuration = 2.0f;
    engine::Ref<engine::Camera> _camera;
    engine::Quaternion _followingRotation = engine::Quaternion::Identity();
};

}  // namespace game
