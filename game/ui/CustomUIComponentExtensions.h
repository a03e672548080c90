#pragma once
// The custom controls' events as reactive streams, for controllers:
//
//     AddTo(CustomUIComponentExtensions::OnClickAsObservable(*view.Restart)
//               .Subscribe([this] { _sceneLoadingManager.ReloadScene(); }),
//           view.Restart->GetGameObject());

#include "engine/ui/UiObservables.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomToggle.h"
#include "kit/rx/Observable.h"
#include "kit/rx/Unit.h"

namespace game {

struct CustomUIComponentExtensions {
    /// One item per click of the button.
    static kit::rx::Observable<kit::rx::Unit> OnClickAsObservable(CustomButton& button) {
        return engine::OnClickAsObservable(button);
    }
    /// The toggle's current value for each new subscriber, then every value it changes to.
    static kit::rx::Observable<bool> OnValueChangedAsObservable(CustomToggle& toggle) {
        return engine::OnValueChangedAsObservable(toggle);
    }
};

}  // namespace game
