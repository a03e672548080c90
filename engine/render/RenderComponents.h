#pragma once
// The render module's component types, for the registry that reads scene files:
//   RegisterRenderComponents(registry);

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

/// Registers Camera, Light, MeshRenderer, LineRenderer, TrailRenderer and Animator.
template <typename Registry>
void RegisterRenderComponents(Registry& registry) {
    registry.template Register<Camera>();
    registry.template Register<Light>();
    registry.template Register<MeshRenderer>();
    registry.template Register<LineRenderer>();
    registry.template Register<TrailRenderer>();
    registry.template Register<Animator>();
}

}  // namespace engine
