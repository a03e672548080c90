#pragma once
// The HUD's full-screen touch area ("TouchpadView" in view files): an invisible UI view that
// hands the UI's drag, pointer-down and pointer-up events to the callbacks its controller set,
// and does nothing else. Its object needs a hit target (a transparent Image, say) to get them.

#include <functional>
#include <string_view>

#include "engine/ui/DerivedComponent.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "game/ui/UiView.h"

namespace game {

class TouchpadView : public engine::DerivedComponent<TouchpadView, UiView>,
                     public engine::IDragHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    static constexpr std::string_view TypeName = "TouchpadView";
    using Action = std::function<void(engine::PointerEventData&)>;

    void SetDragAction(Action action) { _dragAction = std::move(action); }
    void SetPointerDownAction(Action action) { _pointerDownAction = std::move(action); }
    void SetPointerUpAction(Action action) { _pointerUpAction = std::move(action); }

    void OnDrag(engine::PointerEventData& eventData) override { Call(_dragAction, eventData); }
    void OnPointerDown(engine::PointerEventData& eventData) override {
        Call(_pointerDownAction, eventData);
    }
    void OnPointerUp(engine::PointerEventData& eventData) override {
        Call(_pointerUpAction, eventData);
    }

private:
    // Before its controller is initialised the area has no callbacks: events pass unheard.
    static void Call(const Action& action, engine::PointerEventData& eventData) {
        if (action) {
            action(eventData);
        }
    }

    Action _dragAction;
    Action _pointerDownAction;
    Action _pointerUpAction;
};

}  // namespace game
