#pragma once
// Runs the focus overlay. Each focused object gets a canvas of its own that sorts above the
// dimming (orders 2, 3, ... in focus order) and a hit tester, so it alone takes input.

#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/screens/menus/ECameraType.h"
#include "game/screens/menus/FocusView.h"
#include "game/screens/menus/IFocusViewController.h"
#include "game/ui/UiController.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/tween/TweenManager.h"

namespace game {

class FocusViewController : public UiController<FocusView>,
                            public IFocusViewController,
                            public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<kit::di::WithId<engine::Camera&, ECameraType::GameCamera>,
                                 kit::tween::TweenManager&>;
    using Interfaces =
        kit::di::Interfaces<IUiController, IFocusViewController, kit::di::IInitializable>;

    /// Opacity of the dimming while something is in focus, and seconds of each dimming fade.
    static constexpr float DimAlpha = 0.75f;
    static constexpr float FadeDuration = 0.2f;

    FocusViewController(engine::Camera& gameCamera, kit::tween::TweenManager& tweens)
        : _gameCamera(gameCamera), _tweens(tweens) {}
    ~FocusViewController() override;

    void Initialize() override;
    void Focus(engine::GameObject& object, std::function<void()> onComplete) override;
    void Unfocus(engine::GameObject& object) override;
    void UnfocusAll() override;

    /// The objects in focus, in focus order (dead ones read as null).
    const std::vector<engine::Ref<engine::GameObject>>& InFocusObjects() const {
        return _inFocusObjects;
    }

private:
    kit::tween::Tween FadeDimming(float alpha);
    void FadeOutWhenEmpty();

    engine::Camera& _gameCamera;
    kit::tween::TweenManager& _tweens;
    std::vector<engine::Ref<engine::GameObject>> _inFocusObjects;
    int _indexOrder = 1;
};

}  // namespace game
