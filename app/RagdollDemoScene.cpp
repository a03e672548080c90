/*
 * Builds a figure hanging from ropes in Awake, then cuts the ropes one at a time as the scene
 * runs. Awake keeps the built objects in _demo and adds one line per rope to _lines. Update turns
 * input and elapsed time into calls of CutNextRope, then stretches each line between its rope and
 * its band. Rope, band and line belong together by index, so their order must stay the same.
 */
#include "app/RagdollDemoScene.h"

#include "engine/core/FrameClock.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneRuntime.h"

namespace app {

namespace {

using engine::Color;
using engine::Vector3;

// Adds a mesh with the collider's own shape, center and measures, so what is seen matches what
// collides. An object without a collider stays undrawn.
void Draw(engine::GameObject& object, Color color) {
    const auto* collider = object.GetComponent<engine::Collider>();
    if (collider == nullptr) {
        return;
    }
    const engine::ColliderShape shape = collider->Shape();
    auto& mesh = object.AddComponent<engine::MeshRenderer>();
    mesh.SetColor(color);
    mesh.SetCenter(shape.Center);
    switch (shape.Kind) {
        case engine::EColliderShape::Box:
            mesh.SetMesh(engine::EPrimitiveType::Cube);
            mesh.SetSize(shape.Size);
            break;
        case engine::EColliderShape::Sphere:
            mesh.SetMesh(engine::EPrimitiveType::Sphere);
            mesh.SetRadius(shape.Radius);
            break;
        case engine::EColliderShape::Capsule:
            mesh.SetMesh(engine::EPrimitiveType::Capsule);
            mesh.SetRadius(shape.Radius);
            mesh.SetHeight(shape.Height);
            mesh.SetDirection(static_cast<int>(shape.Direction));
            break;
    }
}

}  // namespace

void RagdollDemoScene::Describe(engine::TypeBuilder<RagdollDemoScene>& t) {
    t.Field("_figureOrigin", &RagdollDemoScene::_figureOrigin);
    t.Field("_cutAfterSeconds", &RagdollDemoScene::_cutAfterSeconds);
}

void RagdollDemoScene::Awake() {
    engine::GameObject& self = GetGameObject();
    engine::SceneRuntime& runtime = self.GetScene().Runtime();
    _demo = engine::BuildRagdollDemo(runtime, self.GetScene(), _figureOrigin);

    const Color skin = Color::FromRgba8(242, 190, 140);
    const Color shirt = Color::FromRgba8(70, 140, 230);
    for (engine::GameObject* bone : _demo.Bones) {
        // "Arm" may stand anywhere in the name but needs its capital A, while "Head" must be the
        // whole name.
        const bool limb = bone->Name().find("Arm") != std::string::npos || bone->Name() == "Head";
        Draw(*bone, limb ? skin : shirt);
    }
    Draw(*_demo.Box, Color::FromRgba8(240, 170, 60));
    Draw(*_demo.Ground, Color::FromRgba8(90, 110, 95));
    for (engine::GameObject* rope : _demo.Ropes) {
        auto& line = rope->AddComponent<engine::LineRenderer>();
        line.SetWidth(0.05f);
        line.SetColor(Color::FromRgba8(150, 110, 70));
        // Non-owning pointer; the rope object holds the component.
        _lines.push_back(&line);
    }

    engine::GameObject& camera = runtime.CreateGameObject("Main Camera", &self.GetTransform());
    // With the default origin (0, 5, 0) the camera stands at (0, 5.5, -11) and looks at (0, 3.5,
    // 0). It is placed before it is aimed, as the direction depends on where it stands.
    camera.GetTransform().SetPosition(_figureOrigin + Vector3{0.0f, 0.5f, -11.0f});
    camera.GetTransform().LookAt(_figureOrigin + Vector3{0.0f, -1.5f, 0.0f});
    camera.AddComponent<engine::Camera>();
    engine::GameObject& sun = runtime.CreateGameObject("Sun", &self.GetTransform());
    sun.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
}

void RagdollDemoScene::CutNextRope() {
    // _cut is both the number of ropes cut and the index of the next one; once all are cut,
    // further calls do nothing. A cut rope is switched off, not destroyed, so Update can still
    // read its transform.
    if (_cut < static_cast<int>(_demo.Ropes.size())) {
        _demo.Ropes[static_cast<std::size_t>(_cut)]->SetActive(false);
        ++_cut;
    }
}

void RagdollDemoScene::Update() {
    engine::SceneRuntime& runtime = GetGameObject().GetScene().Runtime();
    if (const auto* input = runtime.GetService<engine::Input>()) {
        // A click and Space in the same frame cut one rope, not two.
        if (input->GetMouseButtonDown(0) || input->GetKeyDown(engine::EKey::Space)) {
            CutNextRope();
        }
    }
    if (_cutAfterSeconds > 0.0f) {
        if (const auto* clock = runtime.GetService<const engine::FrameClock>()) {
            _elapsed += clock->DeltaTime;
            if (_elapsed >= _cutAfterSeconds) {
                // The overshoot is dropped: at 0.3 s a frame and a 1 s interval, the cut comes at
                // 1.2 s and counting restarts from zero. Cuts made by hand do not reset this
                // timer.
                _elapsed = 0.0f;
                CutNextRope();
            }
        }
    }
    // _lines has one entry per rope, so its size also bounds the index into Ropes.
    for (std::size_t i = 0; i < _lines.size() && i < _demo.Bands.size(); ++i) {
        _lines[i]->SetPosition(0, _demo.Ropes[i]->GetTransform().Position());
        _lines[i]->SetPosition(1, _demo.Bands[i]->GetTransform().Position());
    }
}

}  // namespace app
