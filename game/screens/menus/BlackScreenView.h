#pragma once
// The project-wide black screen: one full-screen image faded in front of everything during a
// scene change. While its window is open the image also takes every press, so nothing under it
// (a second "play" press, say) can start another scene change.

#include <functional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/Image.h"
#include "game/ui/UiView.h"
#include "kit/di/Deps.h"
#include "kit/tween/TweenManager.h"

namespace game {

class BlackScreenView : public engine::DerivedComponent<BlackScreenView, UiView> {
public:
    static constexpr std::string_view TypeName = "BlackScreenView";
    /// In files: image (object path of the full-screen image), shade (the tint laid over the
    /// image's colour; black makes the screen read black whatever colour a request asks for).
    static void Describe(engine::TypeBuilder<BlackScreenView>& t) {
        t.Field("image", &BlackScreenView::image);
        t.Field("shade", &BlackScreenView::_shade);
    }
    using InjectMethod = kit::di::Deps<kit::tween::TweenManager&>;

    void Construct(kit::tween::TweenManager& tweens) { _tweens = &tweens; }

    /// Fades the image to opaque (isShow) or to transparent over duration seconds, then calls
    /// complete (may be empty). A non-zero colour tints the image when showing; the tint goes
    /// back to the default once a fade to transparent ends.
    void Fade(std::function<void()> complete, bool isShow, float duration, engine::Color color);

    engine::Color DefaultColor() const { return _defaultColor; }
    engine::Color Shade() const { return _shade; }

    engine::Ref<engine::Image> image;

protected:
    void OnDestroy() override;

private:
    engine::Color _defaultColor = engine::Color::White();
    // The colour is white by default and tinted by requests, so what the screen shows comes from
    // this tint (the image's drawn colour is colour x tint).
    engine::Color _shade = engine::Color::White();
    kit::tween::TweenManager* _tweens = nullptr;
};

}  // namespace game
