#pragma once
// The game's button: the stock button (a primary-button click or a submit presses it; a submit
// shows the pressed tint for the fade duration) with the custom control layer on top.
//
//     AddTo(CustomUIComponentExtensions::OnClickAsObservable(view.PlayGame)
//               .Subscribe([this] { Play(); }), view.PlayGame.GetGameObject());
//
// Every press clicks audibly: a button injected from a scope with the game's audio plays the
// interface click once per press, by pointer, key or pad alike. Done here rather than by each
// window's controller, so that no button of a later window can be left silent.

#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "game/services/IKoAudio.h"
#include "game/services/KoAudioClips.h"
#include "game/ui/CustomSelectable.h"
#include "kit/di/Deps.h"

namespace game {

class CustomButton
    : public engine::DerivedComponent<CustomButton, CustomSelectableT<engine::Button>> {
public:
    static constexpr std::string_view TypeName = "CustomButton";
    static void Describe(engine::TypeBuilder<CustomButton>& t) {
        engine::Button::DescribeButton(t);
        DescribeCustom(t);
    }

    using InjectMethod = kit::di::Deps<kit::di::Optional<IKoAudio>>;

    CustomButton() = default;

    /// Raised by every press of an active, interactable button.
    SimpleEvent& onClick() { return OnClick(); }

    /// audio (not owned; null: presses are silent) must outlive the button. Injecting again
    /// replaces the sound, so that a press is never heard twice.
    void Construct(IKoAudio* audio) {
        OnClick().RemoveListener(_clickSound.Id);
        _clickSound.Id = 0;
        if (audio != nullptr) {
            _clickSound.Id = OnClick().AddListener([audio] { audio->PlayUi(KoAudioClips::Click); });
        }
    }

private:
    // The id of the sound's listener on this button's own event. A copy of the button starts
    // with an empty event, so it must not carry the id over: it would name whichever listener
    // the copy happens to get first.
    struct ClickSound {
        engine::UiEvent<>::ListenerId Id = 0;
        ClickSound() = default;
        ClickSound(const ClickSound& /*other*/) {}
        ClickSound& operator=(const ClickSound& /*other*/) { return *this; }
    };
    ClickSound _clickSound;
};

}  // namespace game
