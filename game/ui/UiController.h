#pragma once
// The base of every controller. T is the controller's view type (an IUiView); the container
// hands the view in through Construct right after it built the controller, so a concrete
// controller takes its own dependencies through its constructor and must not touch View there.
// Controllers never show or hide their views themselves: the window stack does, and the
// controller reacts in OnShow, OnHide and OnHasFocus.
//
//     class PauseController : public UiController<PauseView>, public kit::di::IInitializable {
//     public:
//         using Inject = kit::di::Deps<kit::signals::SignalBus&>;
//         using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;
//         ...
//     };

#include <optional>
#include <stack>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "game/ui/IUiController.h"
#include "game/ui/IUiView.h"
#include "game/ui/UiControllerState.h"
#include "kit/di/Deps.h"
#include "kit/di/TypeName.h"

namespace game {

template <typename T>
class UiController : public IUiController {
public:
    static_assert(std::is_base_of_v<IUiView, T>, "a controller's view type implements IUiView");

    using InjectMethod = kit::di::Deps<T&>;
    using Interfaces = kit::di::Interfaces<IUiController>;

    UiController() = default;
    UiController(const UiController&) = delete;
    UiController& operator=(const UiController&) = delete;

    /// Receives the view; called by the container.
    void Construct(T& view) { View = &view; }

    bool IsActive() const override { return _isActive; }
    bool InFocus() const override { return _inFocus; }

    void SetState(const UiControllerState& state) override {
        _currentState = state;
        _states.push(state);
    }

    void ProcessStateOrder() override {
        if (_currentState && _currentState->IsActive) {
            SetOrder(_currentState->Order);
        }
    }

    void ProcessState() override {
        const UiControllerState state = _currentState.value_or(_defaultState);
        // Activity before focus: a window shown and focused at once runs OnShow first.
        if (_isActive != state.IsActive) {
            _isActive = state.IsActive;
            if (_isActive) {
                Show();
            } else {
                Hide();
            }
        }
        if (_inFocus != state.InFocus) {
            _inFocus = state.InFocus;
            OnHasFocus(_inFocus);
        }
    }

    void Back() override {
        if (!_states.empty()) {
            _states.pop();
        }
        if (!_states.empty()) {
            const UiControllerState previous = _states.top();
            _states.pop();
            SetState(previous);
        } else {
            _currentState = _defaultState;
        }
    }

    std::vector<IUiElement*> GetUiElements() const override {
        return ViewOrThrow().GetUiElements();
    }

    /// The state in force; empty until the first SetState.
    const std::optional<UiControllerState>& CurrentState() const { return _currentState; }
    /// How many states are remembered (each SetState adds one, each Back removes one).
    std::size_t StateDepth() const { return _states.size(); }

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnHasFocus(bool inFocus) { static_cast<void>(inFocus); }

    T* View = nullptr;

private:
    T& ViewOrThrow() const {
        if (View == nullptr) {
            throw std::logic_error(kit::di::TypeName<T>() +
                                   ": the controller has no view yet; resolve the controller from "
                                   "a scope where BindUiView registered it with its view");
        }
        return *View;
    }

    void Show() {
        ViewOrThrow().Show();
        OnShow();
    }

    void Hide() {
        ViewOrThrow().Hide();
        OnHide();
    }

    void SetOrder(int order) { ViewOrThrow().SetOrder(order); }

    std::stack<UiControllerState> _states;
    UiControllerState _defaultState{false, false, 0};
    std::optional<UiControllerState> _currentState;
    bool _isActive = false;
    bool _inFocus = false;
};

}  // namespace game
