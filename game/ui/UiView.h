#pragma once
// The base of every view: a component on its own UI object, shown and hidden by switching that
// object on and off. A screen's view derives through engine::DerivedComponent<MyView, UiView> and
// overrides the OnShow / OnHide hooks to play its animations; a plain UiView serves views without
// fields.

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/ui/IUiView.h"
#include "kit/di/Deps.h"

namespace game {

class UiView : public engine::ComponentT<UiView>, public IUiView {
public:
    static constexpr std::string_view TypeName = "UiView";
    using Interfaces = kit::di::Interfaces<IUiView>;

    bool IsShow() const override { return _isShow; }
    /// Switches the object on, then runs OnShow.
    void Show() override;
    /// Switches the object off, then runs OnHide.
    void Hide() override;
    std::vector<IUiElement*> GetUiElements() const override;
    void SetOrder(int order) override;
    void SetParent(engine::Transform* parent) override;
    void Destroy() override;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    bool _isShow = false;
};

}  // namespace game
