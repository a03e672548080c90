#pragma once
// The physics and rendering demo: a figure of eleven bodies hanging from three springs above a
// box, with a camera, a sun and drawn ropes. A scene file needs one object with this component;
// Space (or a tap on the figure's side of the screen... any click) cuts the next rope.

#include <vector>

#include "engine/physics/RagdollDemo.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

namespace app {

class RagdollDemoScene : public engine::ComponentT<RagdollDemoScene> {
public:
    static constexpr std::string_view TypeName = "RagdollDemoScene";
    static void Describe(engine::TypeBuilder<RagdollDemoScene>& t);

    RagdollDemoScene() { SetWantsUpdate(true); }
    RagdollDemoScene(const RagdollDemoScene& other)
        : ComponentT(other), _figureOrigin(other._figureOrigin), _cutAfterSeconds(other._cutAfterSeconds) {}

    const engine::RagdollDemo& Demo() const { return _demo; }

protected:
    void Awake() override;
    void Update() override;

private:
    void CutNextRope();

    engine::Vector3 _figureOrigin{0.0f, 5.0f, 0.0f};
    /// Seconds between automatic cuts; 0 cuts only on a click or Space.
    float _cutAfterSeconds = 0.0f;
    float _elapsed = 0.0f;
    int _cut = 0;
    engine::RagdollDemo _demo;
    std::vector<engine::LineRenderer*> _lines;
};

}  // namespace app
