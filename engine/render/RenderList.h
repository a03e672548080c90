#pragma once
// What one frame draws and animates: the live cameras, lights, renderers and animators of every
// loaded scene (and of the persistent scene), gathered in one walk over the hierarchies, in scene
// order. Switched-off components and inactive objects are left out.

#include <vector>

namespace engine {

class Animator;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class SceneRuntime;
class TrailRenderer;

struct RenderList {
    std::vector<Camera*> Cameras;
    std::vector<Light*> Lights;
    std::vector<MeshRenderer*> Meshes;
    std::vector<LineRenderer*> Lines;
    std::vector<TrailRenderer*> Trails;
    std::vector<Animator*> Animators;

    /// Refills the lists from the runtime's scenes; cameras end up sorted by depth (lowest
    /// first, scene order among equals).
    void Collect(SceneRuntime& runtime);
    void Clear();
};

}  // namespace engine
