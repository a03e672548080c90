#include "game/composition/DebugLinesRenderer.h"

#include <string>

#include "engine/core/FrameClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {

// What a frame lasts when no frame clock is set (tools, bare scenes): the headless default.
constexpr float kDefaultFrameTime = 1.0f / 60.0f;

}  // namespace

DebugLinesRenderer& DebugLinesRenderer::Create(engine::SceneRuntime& runtime,
                                               DebugLinesManager& lines) {
    engine::GameObject& root = runtime.CreateGameObject(std::string(TypeName));
    DebugLinesRenderer& renderer = root.AddComponent<DebugLinesRenderer>();
    renderer._lines = &lines;
    return renderer;
}

DebugLinesRenderer::DebugLinesRenderer() {
    SetWantsUpdate(true);
}

DebugLinesRenderer::DebugLinesRenderer(const DebugLinesRenderer& other) : ComponentT(other) {
    SetWantsUpdate(true);
}

void DebugLinesRenderer::Detach() {
    _lines = nullptr;
    SwitchOffFrom(0);
}

std::vector<engine::LineRenderer*> DebugLinesRenderer::LineRenderers() const {
    std::vector<engine::LineRenderer*> out;
    for (const engine::Ref<engine::LineRenderer>& line : _pool) {
        if (engine::LineRenderer* alive = line.Get()) {
            out.push_back(alive);
        }
    }
    return out;
}

void DebugLinesRenderer::Update() {
    if (_lines == nullptr) {
        return;
    }
    const engine::FrameClock* clock =
        GetGameObject().GetScene().Runtime().GetService<const engine::FrameClock>();
    // Ageing first: what was drawn last frame has now been up for that frame's time, and what
    // was added since is drawn in this frame whatever its duration.
    _lines->Advance(clock != nullptr ? clock->DeltaTime : kDefaultFrameTime);
    const std::vector<DebugLinesManager::Segment>& segments = _lines->Lines();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const DebugLinesManager::Segment& segment = segments[i];
        engine::LineRenderer& line = LineAt(i);
        line.SetPosition(0, segment.From);
        line.SetPosition(1, segment.To);
        line.SetColor(segment.Color);
        line.SetEnabled(true);
    }
    SwitchOffFrom(segments.size());
}

engine::LineRenderer& DebugLinesRenderer::LineAt(std::size_t index) {
    if (index < _pool.size()) {
        if (engine::LineRenderer* line = _pool[index].Get()) {
            return *line;
        }
    }
    engine::SceneRuntime& runtime = GetGameObject().GetScene().Runtime();
    engine::GameObject& object =
        runtime.CreateGameObject("Segment " + std::to_string(index), &GetTransform());
    engine::LineRenderer& line = object.AddComponent<engine::LineRenderer>();
    line.SetPositionCount(2);
    line.SetUseWorldSpace(true);
    line.SetWidth(Width);
    line.SetShading(engine::ELineShading::Flat);
    if (index < _pool.size()) {
        // Somebody destroyed the pooled one; its slot takes the new one.
        _pool[index] = &line;
    } else {
        _pool.emplace_back(&line);
    }
    return line;
}

void DebugLinesRenderer::SwitchOffFrom(std::size_t index) {
    for (std::size_t i = index; i < _pool.size(); ++i) {
        if (engine::LineRenderer* line = _pool[i].Get()) {
            line->SetEnabled(false);
        }
    }
}

}  // namespace game
