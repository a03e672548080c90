#pragma once
// Draws the live segments of a DebugLinesManager through the engine's line drawing and ages
// them by the frame time, once per frame. It keeps one LineRenderer per segment on child objects
// of its own root object and switches off those it does not need, so a steady number of
// segments makes no new objects.

#include <string_view>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneRuntime.h"
#include "game/composition/DebugLinesManager.h"

namespace game {

class DebugLinesRenderer : public engine::ComponentT<DebugLinesRenderer> {
public:
    static constexpr std::string_view TypeName = "DebugLinesRenderer";
    /// World units; the line drawing keeps bands at least a pixel and a half wide anyway.
    static constexpr float Width = 0.02f;

    /// A new root object of the active scene that draws lines; lines must outlive it or be
    /// taken away first with Detach.
    static DebugLinesRenderer& Create(engine::SceneRuntime& runtime, DebugLinesManager& lines);

    DebugLinesRenderer();
    /// A copy draws nothing: the line objects it would fill belong to the original.
    DebugLinesRenderer(const DebugLinesRenderer& other);

    /// Stops reading the lines (their owner is ending) and takes down what is drawn.
    void Detach();
    /// The segments drawn; null in a copy or once detached.
    const DebugLinesManager* Manager() const { return _lines; }
    /// The line renderers kept so far, switched on for the segments of this frame (the first
    /// ones, in the manager's order) and off for the rest.
    std::vector<engine::LineRenderer*> LineRenderers() const;

protected:
    void Update() override;

private:
    engine::LineRenderer& LineAt(std::size_t index);
    void SwitchOffFrom(std::size_t index);

    DebugLinesManager* _lines = nullptr;
    std::vector<engine::Ref<engine::LineRenderer>> _pool;
};

}  // namespace game
