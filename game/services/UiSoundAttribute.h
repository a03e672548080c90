#pragma once
// Interface sounds declared member by member. A sound-playable object (IKoUiSoundPlayable) lists
// the members that play an interface clip when clicked, in declaration order, each as a
// UiSoundMember: the member's name, the clicks of its value and the UiSoundAttribute naming the
// clip. C++ has no member annotations to discover at run time, so this list stands in for them.
//
// Plugging controls in: UiSound(name, control, clip) accepts any control type that offers
// `kit::rx::Observable<kit::rx::Unit> OnPointerClick()` (buttons, toggles, other selectables);
// a null control, or a value of a type without that method, makes an entry that KoAudioUiPlayables
// rejects as misplaced. The click stream must end when the control's object is destroyed (a
// kit::rx::Subject owned by the control does), so that the sound subscription ends with it.

#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "kit/rx/Observable.h"
#include "kit/rx/Unit.h"

namespace game {

struct UiSoundAttribute {
    /// The interface clip's name, looked up under "Sound/Ui".
    std::string Clip;
};

struct UiSoundMember {
    /// The member's name, for messages.
    std::string Name;
    /// The clicks of the member's value; empty when the value is missing or not a selectable.
    std::optional<kit::rx::Observable<kit::rx::Unit>> Clicks;
    UiSoundAttribute Attribute;
};

/// A control that can be clicked: what UiSound accepts as a selectable.
template <typename T>
concept UiClickable = requires(T& control) {
    { control.OnPointerClick() } -> std::convertible_to<kit::rx::Observable<kit::rx::Unit>>;
};

/// The entry of member name holding control (not owned; null allowed) that plays clip.
template <typename TControl>
UiSoundMember UiSound(std::string name, TControl* control, std::string clip) {
    UiSoundMember member{std::move(name), std::nullopt, UiSoundAttribute{std::move(clip)}};
    if constexpr (UiClickable<TControl>) {
        if (control != nullptr) {
            member.Clicks.emplace(control->OnPointerClick());
        }
    }
    return member;
}

}  // namespace game
