/*
 * Turns the manager's lines into one string and writes it to two overlapping labels on an overlay
 * canvas. Create builds the objects and connects them to the renderer. After that Update compares
 * version numbers and calls Redraw only when they differ, so a quiet frame costs one comparison.
 */
#include "game/composition/DebugTextRenderer.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// The reference screen of the game's views, so the text keeps its size next to theirs.
constexpr engine::Vector2 kReferenceResolution{540.0f, 960.0f};
constexpr engine::Color kTextColor = engine::Color::White();
constexpr engine::Color kShadowColor{0.0f, 0.0f, 0.0f, 0.8f};

// Makes one child of the canvas that fills it except for the margin, with empty text for Redraw to
// fill. Shadow and label both come from here, so they differ only in name, offset and color.
engine::Text& AddLabel(engine::SceneRuntime& runtime, engine::GameObject& canvas, const char* name,
                       engine::Vector2 offset, engine::Color color) {
    engine::GameObject& object = runtime.CreateGameObject(name, &canvas.GetTransform());
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.StretchToParent();
    // The offset is added to both corners, so it moves the rectangle without resizing it. For the
    // shadow's (2, -2) the corners become (14, 10) and (-10, -14), against (12, 12) and (-12, -12)
    // for the label.
    rect.SetOffsetMin({DebugTextRenderer::Margin + offset.x, DebugTextRenderer::Margin + offset.y});
    rect.SetOffsetMax(
        {-DebugTextRenderer::Margin + offset.x, -DebugTextRenderer::Margin + offset.y});
    engine::Text& text = object.AddComponent<engine::Text>("", DebugTextRenderer::FontSize, color);
    text.SetAlignment(engine::ETextAnchor::UpperLeft);
    // Debug text must never take a touch meant for the game.
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

DebugTextRenderer& DebugTextRenderer::Create(engine::SceneRuntime& runtime,
                                             DebugTextManager& lines) {
    engine::GameObject& root = runtime.CreateGameObject(std::string(TypeName));
    root.AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::ECanvasRenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(SortingOrder);
    engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::EUiScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(kReferenceResolution);
    // The shadow comes first: later siblings draw on top.
    engine::Text& shadow =
        AddLabel(runtime, root, "Shadow", {ShadowOffset, -ShadowOffset}, kShadowColor);
    engine::Text& label = AddLabel(runtime, root, "Lines", {0.0f, 0.0f}, kTextColor);
    DebugTextRenderer& renderer = root.AddComponent<DebugTextRenderer>();
    renderer._lines = &lines;
    renderer._label = &label;
    renderer._shadow = &shadow;
    return renderer;
}

DebugTextRenderer::DebugTextRenderer() {
    SetWantsUpdate(true);
}

// Only the base is copied. The other members take their defaults from the header, so _lines is
// null and Update does nothing.
DebugTextRenderer::DebugTextRenderer(const DebugTextRenderer& other) : ComponentT(other) {
    SetWantsUpdate(true);
}

void DebugTextRenderer::Update() {
    if (_lines != nullptr && _lines->Version() != _shownVersion) {
        Redraw();
    }
}

void DebugTextRenderer::Redraw() {
    _shownVersion = _lines->Version();
    _composed.clear();
    bool first = true;
    for (const DebugTextManager::Line& line : _lines->Lines()) {
        if (!first) {
            _composed += '\n';
        }
        first = false;
        // A line with an empty key shows its text alone: the pairs ("fps", "60") and ("",
        // "paused") give "fps: 60", a line break, then "paused".
        if (!line.Key.empty()) {
            _composed += line.Key;
            _composed += ": ";
        }
        _composed += line.Text;
    }
    // Each label is checked by itself, so losing one does not stop the other from being updated.
    if (engine::Text* shadow = _shadow.Get()) {
        shadow->SetText(_composed);
    }
    if (engine::Text* label = _label.Get()) {
        label->SetText(_composed);
    }
}

}  // namespace game
