#pragma once
// A push button: a click of the primary button (released over the button it went down on) or a
// submit while it is selected presses it, raising OnClick when it is active and interactable. A
// submit also shows the pressed tint for the fade duration (real time), then the current state.

#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "kit/rx/Observable.h"
#include "kit/rx/Unit.h"

namespace engine {

class Button : public DerivedComponent<Button, Selectable>,
               public IPointerClickHandler,
               public ISubmitHandler {
public:
    static constexpr std::string_view TypeName = "Button";
    /// In files: the Selectable's fields.
    static void Describe(TypeBuilder<Button>& t) { DescribeButton(t); }
    template <typename D>
    static void DescribeButton(TypeBuilder<D>& t) {
        DescribeSelectable(t);
    }

    Button() = default;
    Button(const Button& other);
    ~Button() override;

    UiEvent<>& OnClick() { return _onClick; }
    /// One item per click.
    kit::rx::Observable<kit::rx::Unit> OnClickAsObservable() { return _onClick.AsObservable(); }

    /// Raises OnClick if the button is active and interactable.
    virtual void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void StopSubmitHold();

    UiEvent<> _onClick;
};

}  // namespace engine
