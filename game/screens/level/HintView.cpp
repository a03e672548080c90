/*
 * Turns one frame of the hint, given in screen pixels, into positions, size, opacity and text on
 * the bound UI parts. Draw switches the ghost's object on and rewrites each part from the frame
 * alone, so nothing carries over from an earlier stroke; HideGhost only switches that object off.
 * Place does the change of units for the markers, dots and finger alike.
 */
#include "game/screens/level/HintView.h"

#include "engine/scene/GameObject.h"
#include "game/screens/level/LevelScreens.h"

namespace game {

namespace {

// The finger's size while it hovers before the moment, while it beats, and while it presses.
constexpr float HoverScale = 0.8f;
// Added to HoverScale in proportion to the pulse: a pulse of 0.5 gives 0.8 + 0.35 * 0.5 = 0.975,
// and a full beat 1.15, a little larger than the pressing finger.
constexpr float BeatScale = 0.35f;
constexpr float PressScale = 1.0f;
constexpr float HoverAlpha = 0.45f;

}  // namespace

void HintView::Draw(const Frame& frame, float scale) {
    engine::RectTransform& ghost = LevelScreens::Require(_ghost, TypeName, "_ghost");
    ghost.GetGameObject().SetActive(true);
    Place(LevelScreens::Require(_start, TypeName, "_start"), frame.From, scale);
    Place(LevelScreens::Require(_end, TypeName, "_end"), frame.To, scale);
    engine::RectTransform& path = LevelScreens::Require(_path, TypeName, "_path");
    const int dots = path.GetTransform().ChildCount();
    for (int i = 0; i < dots; ++i) {
        // Dividing by dots + 1 keeps the dots off both markers: three dots fall at 0.25, 0.5 and
        // 0.75 of the way. A child without a RectTransform still uses up its step, leaving a gap.
        const float t = static_cast<float>(i + 1) / static_cast<float>(dots + 1);
        if (auto* dot = path.GetTransform()
                            .GetChild(i)
                            .GetGameObject()
                            .GetComponent<engine::RectTransform>()) {
            Place(*dot, frame.From + (frame.To - frame.From) * t, scale);
        }
    }
    engine::RectTransform& finger = LevelScreens::Require(_finger, TypeName, "_finger");
    Place(finger, frame.Finger, scale);
    const float size = frame.Pressing ? PressScale : HoverScale + BeatScale * frame.Pulse;
    finger.GetTransform().SetLocalScale({size, size, 1.0f});
    if (auto* image = finger.GetGameObject().GetComponent<engine::Image>()) {
        engine::Color color = image->GetColor();
        // The pulse also lifts the opacity, from 0.45 at rest to 1 at the peak of the beat; the
        // image's own tint is kept.
        color.a = frame.Pressing ? 1.0f : HoverAlpha + (1.0f - HoverAlpha) * frame.Pulse;
        image->SetColor(color);
    }
    LevelScreens::Require(_countdown, TypeName, "_countdown").SetText(frame.Countdown);
    LevelScreens::Require(_caption, TypeName, "_caption").SetText(frame.Caption);
}

void HintView::HideGhost() {
    if (engine::RectTransform* ghost = _ghost.Get()) {
        ghost->GetGameObject().SetActive(false);
    }
}

bool HintView::GhostShown() const {
    const engine::RectTransform* ghost = _ghost.Get();
    return ghost != nullptr && ghost->GetGameObject().ActiveSelf();
}

// With scale 2, a point at pixel 300 lands at 150 canvas units. The scale must not be zero.
void HintView::Place(engine::RectTransform& part, engine::Vector2 screen, float scale) {
    // The parts hang from the bottom-left corner of a view that fills the canvas.
    part.SetAnchoredPosition(screen * (1.0f / scale));
}

}  // namespace game
