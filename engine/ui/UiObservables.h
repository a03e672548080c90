#pragma once
// The stock controls' events as reactive streams, for controllers:
//   AddTo(OnClickAsObservable(button).Subscribe([this] { Play(); }), button.GetGameObject());

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "kit/rx/Observable.h"
#include "kit/rx/Unit.h"

namespace engine {

/// One item per click of the button.
inline kit::rx::Observable<kit::rx::Unit> OnClickAsObservable(Button& button) {
    return button.OnClick().AsObservable();
}

namespace detail {

// A stream that first hands each new subscriber the control's current value.
template <typename C, typename T, typename Current>
kit::rx::Observable<T> StartingWithCurrent(C& control, UiEvent<T>& event, Current current) {
    Ref<C> ref = &control;
    kit::rx::Observable<T> changes = event.AsObservable();
    return kit::rx::Observable<T>([ref, changes, current](kit::rx::Observer<T> observer) {
        C* live = ref.Get();
        if (live == nullptr) {
            throw std::logic_error(
                "Subscribed to the value stream of a control that was destroyed; subscribe "
                "while the control exists.");
        }
        observer.OnNext(current(*live));
        return changes.Subscribe(std::move(observer));
    });
}

}  // namespace detail

/// The toggle's current value for each new subscriber, then every value it changes to.
inline kit::rx::Observable<bool> OnValueChangedAsObservable(Toggle& toggle) {
    return detail::StartingWithCurrent(toggle, toggle.OnValueChanged(),
                                       [](Toggle& t) { return t.IsOn(); });
}

/// The slider's current value for each new subscriber, then every value it changes to.
inline kit::rx::Observable<float> OnValueChangedAsObservable(Slider& slider) {
    return detail::StartingWithCurrent(slider, slider.OnValueChanged(),
                                       [](Slider& s) { return s.Value(); });
}

}  // namespace engine
