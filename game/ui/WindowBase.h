#pragma once
// The usual window: a list of controllers resolved from the window's scope. A concrete window
// names itself and lists its controllers in AddControllers, which the container calls once right
// after it has injected the window:
//
//     class PauseWindow : public WindowBase {
//     public:
//         std::string Name() const override { return "Pause"; }
//     protected:
//         void AddControllers() override { AddController<PauseController>(); }
//     };
//
// Register windows with container.BindInterfacesAndSelfTo<PauseWindow>().AsSingle().

#include <string>
#include <vector>

#include "game/ui/IUiController.h"
#include "game/ui/Window.h"
#include "kit/di/Container.h"
#include "kit/di/Deps.h"

namespace game {

class WindowBase : public Window {
public:
    using InjectMethod = kit::di::Deps<kit::di::Container&>;
    using Interfaces = kit::di::Interfaces<IWindow>;

    WindowBase() = default;
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    /// Receives the window's scope and adds the controllers; called by the container.
    void Construct(kit::di::Container& container);

    /// Gives every controller the window's state with its own order, then applies it.
    void SetState(const UiWindowState& state) override;
    void Back() override;
    /// False as soon as one controller that checks back refuses it.
    bool HasBack() const;
    std::vector<IUiElement*> GetUiElements() const override;

    const std::vector<IUiController*>& Controllers() const { return _controllers; }

protected:
    virtual void AddControllers() = 0;

    /// Resolves TController from the window's scope and appends it.
    template <typename TController>
    TController& AddController() {
        TController& controller = Scope().template Resolve<TController>();
        _controllers.push_back(&controller);
        return controller;
    }
    /// As above, and hands the controller back through added.
    template <typename TController>
    TController& AddController(IUiController*& added) {
        TController& controller = AddController<TController>();
        added = &controller;
        return controller;
    }

    kit::di::Container& Scope() const;

    std::vector<IUiController*> _controllers;
    kit::di::Container* _container = nullptr;

private:
    // Places every view before any view is shown or hidden.
    void ProcessState();
};

}  // namespace game
