#pragma once
// The game's own interactive controls, layered on the toolkit's stock ones. CustomSelectableT
// adds to any stock control (Selectable, Button, Slider, Toggle): per-direction forcing of the
// automatic navigation search, selection on hover, six extra events, and the two process-wide
// hooks through which each window remembers its selected control. CustomSelectable is the plain
// control; CustomButton, CustomSlider and CustomToggle put the same layer on the stock button,
// slider and toggle, whose behaviour they keep.
//
// In files the custom fields follow the stock ones:
//   "CustomButton": {"interactable": true, "pointerEnterSelecting": false,
//                    "automaticNavigationDirection": 24}

#include <string_view>

#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace game {

/// Navigation directions as flags.
enum class Direction { Up = 2, Down = 4, Left = 8, Right = 16 };

constexpr Direction operator|(Direction a, Direction b) {
    return static_cast<Direction>(static_cast<int>(a) | static_cast<int>(b));
}
/// True when flags holds every bit of direction.
constexpr bool HasDirection(Direction flags, Direction direction) {
    return (static_cast<int>(flags) & static_cast<int>(direction)) == static_cast<int>(direction);
}

/// A parameterless control event.
using SimpleEvent = engine::UiEvent<>;

/// The process-wide hooks of every custom control. Listeners add themselves when their scope
/// starts and remove themselves when it ends.
struct CustomSelectableEvents {
    /// Raised before a custom control handles a navigation move.
    static engine::UiEvent<>& OnCallNavigation();
    /// Raised with the control whenever an interactable custom control becomes selected.
    static engine::UiEvent<engine::Selectable&>& OnChangeSelect();
};

template <typename TStock>
class CustomSelectableT : public TStock {
public:
    static_assert(std::is_base_of_v<engine::Selectable, TStock>,
                  "custom controls are layered on a stock selectable control");

    /// In files: pointerEnterSelecting, automaticNavigationDirection (flags as a number).
    template <typename D>
    static void DescribeCustom(engine::TypeBuilder<D>& t) {
        t.Field("pointerEnterSelecting", &CustomSelectableT::_pointerEnterSelecting);
        t.Field("automaticNavigationDirection", &CustomSelectableT::_automaticNavigationDirection);
    }

    /// Whether hovering selects the control (true by default).
    bool PointerEnterSelecting() const { return _pointerEnterSelecting; }
    void SetPointerEnterSelecting(bool value) { _pointerEnterSelecting = value; }
    /// Directions in which navigation always searches automatically, whatever the mode.
    Direction AutomaticNavigationDirection() const { return _automaticNavigationDirection; }
    void SetAutomaticNavigationDirection(Direction flags) { _automaticNavigationDirection = flags; }

    SimpleEvent& onEnable() { return _onEnable; }
    SimpleEvent& onDisable() { return _onDisable; }
    SimpleEvent& onSelect() { return _onSelect; }
    SimpleEvent& onDeselect() { return _onDeselect; }
    SimpleEvent& onEnter() { return _onEnter; }
    SimpleEvent& onExit() { return _onExit; }

    engine::Selectable* FindSelectableOnUp() override {
        return FindInDirection(Direction::Up, [this] { return TStock::FindSelectableOnUp(); });
    }
    engine::Selectable* FindSelectableOnDown() override {
        return FindInDirection(Direction::Down, [this] { return TStock::FindSelectableOnDown(); });
    }
    engine::Selectable* FindSelectableOnLeft() override {
        return FindInDirection(Direction::Left, [this] { return TStock::FindSelectableOnLeft(); });
    }
    engine::Selectable* FindSelectableOnRight() override {
        return FindInDirection(Direction::Right,
                               [this] { return TStock::FindSelectableOnRight(); });
    }

    /// The interactable, navigable control whose centre is nearest to this one's (world
    /// space); on equal distance the one met later wins. Null when there is none.
    engine::Selectable* FindSelectableClosest() {
        engine::Selectable* best = nullptr;
        float bestDistance = 0.0f;
        const engine::Vector3 centre = CentreOf(*this);
        for (engine::Selectable* other :
             engine::Selectable::AllSelectables(this->GetGameObject().GetScene().Runtime())) {
            if (other == this || !other->IsInteractable() ||
                other->GetNavigation().Mode == engine::ENavigationMode::None) {
                continue;
            }
            const float distance = (CentreOf(*other) - centre).SqrMagnitude();
            if (best == nullptr || distance <= bestDistance) {
                best = other;
                bestDistance = distance;
            }
        }
        return best;
    }

    void OnMove(engine::AxisEventData& eventData) override {
        CustomSelectableEvents::OnCallNavigation().Invoke();
        TStock::OnMove(eventData);
    }

    void OnSelect(engine::BaseEventData& eventData) override {
        // A control switched off ignores selection completely: no events, no hook.
        if (!this->Interactable()) {
            return;
        }
        TStock::OnSelect(eventData);
        _onSelect.Invoke();
        CustomSelectableEvents::OnChangeSelect().Invoke(*this);
    }

    void OnDeselect(engine::BaseEventData& eventData) override {
        TStock::OnDeselect(eventData);
        _onDeselect.Invoke();
    }

    void OnPointerEnter(engine::PointerEventData& eventData) override {
        if (_pointerEnterSelecting && this->IsInteractable() && this->IsActive()) {
            this->Select();
        } else {
            TStock::OnPointerEnter(eventData);
        }
        _onEnter.Invoke();
    }

    void OnPointerExit(engine::PointerEventData& eventData) override {
        TStock::OnPointerExit(eventData);
        _onExit.Invoke();
    }

protected:
    using TStock::TStock;

    void DoStateTransition(engine::ESelectionState state, bool instant) override {
        TStock::DoStateTransition(state, instant);
        if (state == engine::ESelectionState::Disabled) {
            _onDisable.Invoke();
        } else if (state == engine::ESelectionState::Normal) {
            _onEnable.Invoke();
        }
    }

private:
    // The centre of the control's rectangle in world space (its object's position without one).
    static engine::Vector3 CentreOf(const engine::Selectable& selectable) {
        const engine::GameObject& object = selectable.GetGameObject();
        if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
            const engine::Vector2 centre = rect->GetRect().Center();
            return rect->TransformPoint(engine::Vector3(centre.x, centre.y, 0.0f));
        }
        return object.GetTransform().Position();
    }

    engine::Quaternion Rotation() const {
        if (const auto* rect =
                this->GetGameObject().template GetComponent<engine::RectTransform>()) {
            return rect->WorldRotation();
        }
        return this->GetTransform().Rotation();
    }

    // stockFind calls the stock search by its qualified name: through a member pointer the call
    // would dispatch virtually, back into this override.
    template <typename TStockFind>
    engine::Selectable* FindInDirection(Direction direction, TStockFind stockFind) {
        if (HasDirection(_automaticNavigationDirection, direction)) {
            return this->FindSelectable(Rotation() * UnitVector(direction));
        }
        const engine::Navigation& navigation = this->GetNavigation();
        if (navigation.Mode == engine::ENavigationMode::Explicit) {
            // Unlike the stock explicit mode, a neighbour that cannot take the selection is none.
            engine::Selectable* target = ExplicitTarget(navigation, direction);
            return target != nullptr && target->IsInteractable() ? target : nullptr;
        }
        // The stock search: it applies the mode's axis, and a slider's own rule for its axis.
        return stockFind();
    }

    static engine::Selectable* ExplicitTarget(const engine::Navigation& navigation,
                                              Direction direction) {
        switch (direction) {
            case Direction::Up:
                return navigation.SelectOnUp.Get();
            case Direction::Down:
                return navigation.SelectOnDown.Get();
            case Direction::Left:
                return navigation.SelectOnLeft.Get();
            case Direction::Right:
                return navigation.SelectOnRight.Get();
        }
        return nullptr;
    }

    static engine::Vector3 UnitVector(Direction direction) {
        switch (direction) {
            case Direction::Up:
                return engine::Vector3::Up();
            case Direction::Down:
                return engine::Vector3::Down();
            case Direction::Left:
                return engine::Vector3::Left();
            case Direction::Right:
                return engine::Vector3::Right();
        }
        return engine::Vector3::Zero();
    }

    bool _pointerEnterSelecting = true;
    Direction _automaticNavigationDirection = static_cast<Direction>(0);
    SimpleEvent _onEnable;
    SimpleEvent _onDisable;
    SimpleEvent _onSelect;
    SimpleEvent _onDeselect;
    SimpleEvent _onEnter;
    SimpleEvent _onExit;
};

/// The plain custom control.
class CustomSelectable
    : public engine::DerivedComponent<CustomSelectable, CustomSelectableT<engine::Selectable>> {
public:
    static constexpr std::string_view TypeName = "CustomSelectable";
    static void Describe(engine::TypeBuilder<CustomSelectable>& t) {
        engine::Selectable::DescribeSelectable(t);
        DescribeCustom(t);
    }

    CustomSelectable() = default;

    /// The process-wide hooks (see CustomSelectableEvents).
    static engine::UiEvent<>& OnCallNavigation() {
        return CustomSelectableEvents::OnCallNavigation();
    }
    static engine::UiEvent<engine::Selectable&>& OnChangeSelect() {
        return CustomSelectableEvents::OnChangeSelect();
    }
};

}  // namespace game
