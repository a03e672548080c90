/*
 * Fades one full-screen image by tweening its alpha, after setting its tint, colour and starting
 * alpha.
 */
#include "game/screens/menus/BlackScreenView.h"

#include <stdexcept>
#include <utility>

#include "engine/ui/UiTweens.h"

namespace game {

void BlackScreenView::Fade(std::function<void()> complete, bool isShow, float duration,
                           engine::Color color) {
    if (_tweens == nullptr) {
        throw std::logic_error(
            "[BlackScreenView] Fade needs a TweenManager: make the view through its scope "
            "(UiBindExtensions::BindUiView) so that it is injected");
    }
    engine::Image& target = *image;
    target.SetTint(_shade);
    // A clear colour keeps the current one, and a fade to transparent ignores the request's
    // colour. The alpha of a requested colour has no effect, since the next step overwrites it.
    if (isShow && color != engine::Color::Clear()) {
        target.SetColor(color);
    }
    // The fade always starts from the far end, even when a previous fade left it half-way.
    target.SetColor(target.GetColor().WithAlpha(isShow ? 0.0f : 1.0f));
    engine::Ref<engine::Image> ref = &target;
    const engine::Color defaultColor = _defaultColor;
    engine::DOFade(*_tweens, target, isShow ? 1.0f : 0.0f, duration)
        .OnComplete([ref, isShow, defaultColor, complete = std::move(complete)] {
            // The colour goes back to the default before complete runs, so whatever complete
            // starts finds it already reset.
            if (!isShow) {
                if (engine::Image* i = ref.Get()) {
                    i->SetColor(defaultColor);
                }
            }
            if (complete) {
                complete();
            }
        });
}

// The tween manager is not owned by the view, so a fade still running is stopped before the image
// goes.
void BlackScreenView::OnDestroy() {
    if (_tweens != nullptr && image) {
        engine::DOKill(*_tweens, *image);
    }
    UiView::OnDestroy();
}

}  // namespace game
