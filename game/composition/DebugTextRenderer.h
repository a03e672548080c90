#pragma once
// Shows the lines of a DebugTextManager in the upper-left corner of the screen, over everything:
// an overlay canvas of its own, sorted above every other, with a label and a dark copy of it
// behind as a shadow, so the text reads on any background. The label is rewritten only when the
// lines change.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Text.h"
#include "game/composition/DebugTextManager.h"

namespace game {

class DebugTextRenderer : public engine::ComponentT<DebugTextRenderer> {
public:
    static constexpr std::string_view TypeName = "DebugTextRenderer";
    /// Above every canvas of the game's views.
    static constexpr int SortingOrder = 30000;
    /// Canvas units (pixels of the 540 x 960 reference screen).
    static constexpr float FontSize = 22.0f;
    /// Canvas units between the screen's edges and the text.
    static constexpr float Margin = 12.0f;
    /// Canvas units the shadow sits right of and below the text.
    static constexpr float ShadowOffset = 2.0f;

    /// A new root object of the active scene that shows lines; lines must outlive it or be
    /// taken away first with Detach.
    static DebugTextRenderer& Create(engine::SceneRuntime& runtime, DebugTextManager& lines);

    DebugTextRenderer();
    /// A copy shows nothing: the labels it would point at belong to the original.
    DebugTextRenderer(const DebugTextRenderer& other);

    /// Stops reading the lines (their owner is ending); what is shown stays.
    void Detach() { _lines = nullptr; }
    /// The lines shown; null in a copy or once detached.
    const DebugTextManager* Manager() const { return _lines; }
    /// The label the lines are written into; null in a copy or once destroyed.
    engine::Text* Label() const { return _label.Get(); }

protected:
    void Update() override;

private:
    void Redraw();

    DebugTextManager* _lines = nullptr;
    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Text> _shadow;
    // Something no manager has yet, so the first frame draws.
    std::uint64_t _shownVersion = UINT64_MAX;
    std::string _composed;
};

}  // namespace game
